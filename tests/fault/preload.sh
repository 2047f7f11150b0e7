# Sourced by end-to-end tests that make the program meet failing system calls.
#
#   fault_preload BINARY FAULTLIB
#
# prints the LD_PRELOAD value that puts FAULTLIB under BINARY. A binary built
# with AddressSanitizer wants its runtime first in the list, so the runtime it
# links is named ahead of the fault library.
fault_preload() {
  local binary="$1" faultlib="$2" runtime
  runtime="$(ldd "$binary" | awk '/libasan\.so/ { print $3; exit }')"
  if [ -n "$runtime" ]; then
    printf '%s %s\n' "$runtime" "$faultlib"
  else
    printf '%s\n' "$faultlib"
  fi
}
