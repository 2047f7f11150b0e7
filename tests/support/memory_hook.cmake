# The loaders' tests reach the program's MEMALLOC and MEMFREE through
# wrappers (tests/unit/doscalls_memory_pair.h): the linker sends every call
# of setup::MEMALLOC and setup::MEMFREE to them.
set(TONARK_MEMORY_HOOK
  -Wl,--wrap=_ZN5setup8MEMALLOCEi
  -Wl,--wrap=_ZN5setup7MEMFREEEN8platform7machine6FarPtrE)
