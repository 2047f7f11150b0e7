# sources of platform/host/pc, and the machine interface that reaches it
target_sources(tonark_host PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cpu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dosbox_conf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dosbox_find.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dsp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../machine.cpp
)
