# sources of platform/host/program: the program as DOS loads it into the
# emulated PC (environment, program segment prefix, memory blocks) and its heap
target_sources(tonark_host PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/farcopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program.cpp
)
