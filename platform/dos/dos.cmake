# The DOS machine: SETUP.COM and other real-mode .COM programs, built with
# Debian's own g++ in 16-bit mode, our start-up code, our runtime and our
# linker script. Included by the top-level CMakeLists.txt when
# TONARK_MACHINE is dos (the dos preset).
#
#   add_dos_program(NAME source...)  builds NAME.COM from the sources, with
#                                    the start-up code and the runtime; link
#                                    tonark_dos / tonark_core to it for more.
#
# A program is linked as an ELF file (NAME.elf, with NAME.map), so the
# linker resolves symbols as it always does (also a constant of a header
# shared by several files) and reports what it cannot; objcopy then writes
# its loaded sections as the flat NAME.COM image.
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
# a memset that does not call itself. An inline constant of a header is a
# plain weak symbol, not a GNU "unique" one, which only a dynamic loader
# needs.
add_library(tonark_dos_options INTERFACE)
target_compile_options(tonark_dos_options INTERFACE
  -m16 -march=i386
  $<$<COMPILE_LANGUAGE:CXX>:
    -fno-pie -fno-pic -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
    -fno-stack-protector -fno-asynchronous-unwind-tables -fno-unwind-tables
    -fno-tree-loop-distribute-patterns -fno-delete-null-pointer-checks
    -fno-use-cxa-atexit -fno-gnu-unique -mpreferred-stack-boundary=2
    -ffunction-sections -fdata-sections ${TONARK_DOS_OPTIMIZE}>)
# An image at 0100h. Nothing from the toolchain's libraries: an undefined
# symbol fails the link. Its one segment holds code, data and stack alike,
# as every .COM program's does.
target_link_options(tonark_dos_options INTERFACE
  -m16 -nostdlib -static -no-pie -Wl,--gc-sections -Wl,--orphan-handling=error
  -Wl,--build-id=none -Wl,-z,noexecstack -Wl,--no-warn-rwx-segments
  -Wl,-T,${TONARK_DOS_LINKER_SCRIPT})

# Start-up code, the argument vector and the runtime: every DOS program.
add_library(tonark_dos_runtime OBJECT
  ${TONARK_DOS_DIR}/crt0.S
  ${TONARK_DOS_DIR}/start.cpp
  ${TONARK_DOS_DIR}/runtime.cpp)
target_include_directories(tonark_dos_runtime PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tonark_dos_runtime PUBLIC tonark_dos_options)

find_program(TONARK_OBJCOPY NAMES objcopy REQUIRED)

function(add_dos_program name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE tonark_dos_runtime)
  target_link_options(${name} PRIVATE -Wl,-Map=$<TARGET_FILE_DIR:${name}>/${name}.map)
  set_target_properties(${name} PROPERTIES SUFFIX .elf LINK_DEPENDS ${TONARK_DOS_LINKER_SCRIPT})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${TONARK_OBJCOPY} -O binary $<TARGET_FILE:${name}> $<TARGET_FILE_DIR:${name}>/${name}.COM
    COMMENT "Writing ${name}.COM")
endfunction()

add_dos_program(HELLO ${CMAKE_SOURCE_DIR}/tests/dos/hello.cpp)

# The portable core, as on the host. The DOS call library is not part of
# the setup program.
add_library(tonark_core STATIC)
target_include_directories(tonark_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tonark_core PUBLIC tonark_dos_options)
add_subdirectory(platform)
target_link_libraries(tonark_text PUBLIC tonark_dos_options)
add_subdirectory(window)
add_subdirectory(setup)
add_subdirectory(copy)
add_subdirectory(detect)

# The DOS machine behind the platform headers.
add_library(tonark_dos STATIC
  ${TONARK_DOS_DIR}/critical.cpp
  ${TONARK_DOS_DIR}/critical_entry.S
  ${TONARK_DOS_DIR}/doscalls_services.cpp
  ${TONARK_DOS_DIR}/doscall.cpp
  ${TONARK_DOS_DIR}/find.cpp
  ${TONARK_DOS_DIR}/handles.cpp
  ${TONARK_DOS_DIR}/heap.cpp
  ${TONARK_DOS_DIR}/interrupts.cpp
  ${TONARK_DOS_DIR}/interrupts.S
  ${TONARK_DOS_DIR}/machine.cpp
  ${TONARK_DOS_DIR}/names.cpp
  ${TONARK_DOS_DIR}/process.cpp
  ${TONARK_DOS_DIR}/stream.cpp
  ${TONARK_DOS_DIR}/video.cpp)
target_include_directories(tonark_dos PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tonark_dos PUBLIC tonark_dos_options tonark_text)
# Top down: the core calls the machine, both use the text library.
target_link_libraries(tonark_core PUBLIC tonark_dos tonark_text)

add_dos_program(SETUP ${TONARK_DOS_DIR}/entry.cpp)
target_link_libraries(SETUP PRIVATE tonark_core tonark_dos)

# The DOS call library, for the programs that use it: SETUP.COM does not.
file(GLOB TONARK_DOSCALLS_SOURCES ${CMAKE_SOURCE_DIR}/doscalls/*.cpp)
add_library(tonark_doscalls STATIC ${TONARK_DOSCALLS_SOURCES})
target_link_libraries(tonark_doscalls PUBLIC tonark_core tonark_dos)

# The DOS call library's example screen (tonark-screen on the host).
add_dos_program(TSCREEN ${CMAKE_SOURCE_DIR}/tools/screen_example.cpp
                ${TONARK_DOS_DIR}/tscreen_main.cpp)
target_link_libraries(TSCREEN PRIVATE tonark_doscalls)

# DOS-side programs of the DOSBox test rig, when the tree has them.
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/dos/programs.cmake)
  include(${CMAKE_SOURCE_DIR}/tests/dos/programs.cmake)
endif()

# The sample drivers beside SETUP.COM, written by the host's driver tool:
# that of the host build named by TONARK_HOST_TOOLS (the test build names
# its own), else of a host build of this tree inside this build folder.
set(TONARK_HOST_TOOLS "" CACHE PATH
    "A host build folder holding tonark-driver, for the sample drivers (empty: build one here)")
if(TONARK_HOST_TOOLS)
  set(host_tools ${TONARK_HOST_TOOLS})
  set(host_tools_target "")
else()
  include(ExternalProject)
  set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
  ExternalProject_Add(host_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${host_tools}
    CMAKE_ARGS -DTONARK_MACHINE=host -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_tools} --target tonark-driver
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_tools}/tonark-driver)
  set(host_tools_target host_tools)
endif()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/samples.stamp
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/make-samples.sh ${host_tools} ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/samples.stamp
  DEPENDS ${host_tools_target} ${host_tools}/tonark-driver ${CMAKE_SOURCE_DIR}/scripts/make-samples.sh
  COMMENT "Writing the sample drivers")
add_custom_target(samples ALL DEPENDS ${CMAKE_BINARY_DIR}/samples.stamp)

# Built only by the link check, which expects its link to fail.
add_dos_program(LINKPROBE ${CMAKE_SOURCE_DIR}/tests/dos/link_probe.cpp)
set_target_properties(LINKPROBE PROPERTIES EXCLUDE_FROM_ALL ON)
