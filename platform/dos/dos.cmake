# The DOS machine: SETUP.COM and other real-mode .COM programs, built with
# Debian's own g++ in 16-bit mode, our start-up code, our runtime and our
# linker script. Included by the top-level CMakeLists.txt when
# TONARK_MACHINE is dos (the dos preset).
#
#   add_dos_program(NAME source...)  builds NAME.COM from the sources, with
#                                    the start-up code and the runtime; link
#                                    tonark_dos / tonark_core to it for more.
enable_language(ASM)

if(TONARK_SANITIZE)
  message(FATAL_ERROR "The DOS machine cannot be built with sanitizers")
endif()

set(TONARK_DOS_OPTIMIZE "-Os" CACHE STRING "Optimization of the DOS build: -Os, or -O0 to test")
set(TONARK_DOS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(TONARK_DOS_LINKER_SCRIPT ${TONARK_DOS_DIR}/link.ld)

# What real mode needs from the compiler: 16-bit code for a 386, no
# position-independent code, no runtime (no exceptions, RTTI, thread-safe
# statics, stack protector or unwind tables), no null page to assume, and
# a memset that does not call itself.
add_library(tonark_dos_options INTERFACE)
target_compile_options(tonark_dos_options INTERFACE
  -m16 -march=i386
  $<$<COMPILE_LANGUAGE:CXX>:
    -fno-pie -fno-pic -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
    -fno-stack-protector -fno-asynchronous-unwind-tables -fno-unwind-tables
    -fno-tree-loop-distribute-patterns -fno-delete-null-pointer-checks
    -fno-use-cxa-atexit -mpreferred-stack-boundary=2
    -ffunction-sections -fdata-sections ${TONARK_DOS_OPTIMIZE}>)
# A flat image at 0100h. Nothing from the toolchain's libraries: an
# undefined symbol fails the link.
target_link_options(tonark_dos_options INTERFACE
  -m16 -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--orphan-handling=error
  -Wl,-T,${TONARK_DOS_LINKER_SCRIPT})

# Start-up code, the argument vector and the runtime: every DOS program.
add_library(tonark_dos_runtime OBJECT
  ${TONARK_DOS_DIR}/crt0.S
  ${TONARK_DOS_DIR}/start.cpp
  ${TONARK_DOS_DIR}/runtime.cpp)
target_include_directories(tonark_dos_runtime PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tonark_dos_runtime PUBLIC tonark_dos_options)

function(add_dos_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE tonark_dos_runtime)
  target_link_options(${name} PRIVATE -Wl,-Map=$<TARGET_FILE_DIR:${name}>/${name}.map)
  set_target_properties(${name} PROPERTIES SUFFIX .COM LINK_DEPENDS ${TONARK_DOS_LINKER_SCRIPT})
endfunction()

add_dos_program(HELLO ${TONARK_DOS_DIR}/hello.cpp)

# DOS-side programs of the DOSBox test rig, when the tree has them.
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/dos/programs.cmake)
  include(${CMAKE_SOURCE_DIR}/tests/dos/programs.cmake)
endif()
