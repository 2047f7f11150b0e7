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
