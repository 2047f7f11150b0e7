# The DOSBox rig's DOS-side programs, built by the dos build (dos.cmake
# includes this file). RUN.COM and KEYS.COM are plain assembly with their own
# start and are assembled by the host test build (tests/dos/CMakeLists.txt).
#
# DOSTEST.COM checks the DOS machine's services against DOS's own answers.
if(TARGET tonark_dos)
  set(dostest_dir ${CMAKE_SOURCE_DIR}/tests/dos/dostest)
  add_dos_program(DOSTEST
    ${dostest_dir}/main.cpp
    ${dostest_dir}/report.cpp
    ${dostest_dir}/screen_cases.cpp
    ${dostest_dir}/key_cases.cpp
    ${dostest_dir}/file_cases.cpp
    ${dostest_dir}/memory_cases.cpp)
  target_link_libraries(DOSTEST PRIVATE tonark_core tonark_dos)
endif()

# DETTEST.COM runs the card detection and checks what it leaves behind.
if(TARGET tonark_dos)
  add_dos_program(DETTEST ${CMAKE_SOURCE_DIR}/tests/dos/detect/dettest.cpp
    ${CMAKE_SOURCE_DIR}/tests/dos/detect/regcheck.S ${CMAKE_SOURCE_DIR}/tests/dos/dostest/report.cpp)
  target_link_libraries(DETTEST PRIVATE tonark_core tonark_dos)
endif()

# DOSCALLS.COM runs the DOS call library's cases (tests/unit/doscalls_cases.h)
# on DOS; TSCREEN.COM (dos.cmake) is the library's example.
if(TARGET tonark_doscalls)
  set(doscalls_dir ${CMAKE_SOURCE_DIR}/tests/dos/doscalls)
  add_dos_program(DOSCALLS
    ${doscalls_dir}/main.cpp
    ${doscalls_dir}/report.cpp
    ${doscalls_dir}/far.cpp
    ${doscalls_dir}/hooks.cpp
    ${doscalls_dir}/hooks.S
    ${doscalls_dir}/memory_checks.cpp
    ${doscalls_dir}/file_checks.cpp
    ${doscalls_dir}/screen_checks.cpp)
  target_link_libraries(DOSCALLS PRIVATE tonark_doscalls)
  include(${CMAKE_SOURCE_DIR}/tests/support/memory_hook.cmake)
  target_link_options(DOSCALLS PRIVATE ${TONARK_MEMORY_HOOK})
endif()

# ONENAME.COM: a constant of a header, used from two files, has one address
# (the link check runs it).
add_dos_program(ONENAME ${CMAKE_SOURCE_DIR}/tests/dos/onename/main.cpp
                ${CMAKE_SOURCE_DIR}/tests/dos/onename/other.cpp)
