# Sourced by end-to-end tests (after tests/e2e/lib.sh) that make the real
# program meet failing system calls through the fault library.
#
#   fault_start RULES DIR [ARG]...   starts tonark-setup in DIR under RULES
#                                    (the TONARK_FAULT syntax of fault.cpp)
#   fault_count                      failures made so far
#   fault_wait_count N               waits until N failures were made

: "${TONARK_FAULTLIB:=$TONARK_BIN/tests/libtonark-fault.so}"
FAULT_LOG="$E2E_TMP/faults.log"

# The LD_PRELOAD value that puts FAULTLIB under BINARY. A binary built with
# AddressSanitizer wants its runtime first in the list, so the runtime it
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

fault_start() {
  local rules="$1" dir="$2"
  shift 2
  [ -f "$TONARK_FAULTLIB" ] || e2e_fail "no fault library at $TONARK_FAULTLIB"
  rm -f "$FAULT_LOG"
  e2e_start -d "$dir" \
    -e "LD_PRELOAD=$(fault_preload "$TONARK_BIN/tonark-setup" "$TONARK_FAULTLIB")" \
    -e "TONARK_FAULT=$rules" -e "TONARK_FAULT_LOG=$FAULT_LOG" \
    -- "$TONARK_BIN/tonark-setup" "$@"
}

fault_count() {
  if [ -f "$FAULT_LOG" ]; then wc -l <"$FAULT_LOG"; else echo 0; fi
}

fault_has_count() { [ "$(fault_count)" -ge "$1" ]; }
fault_wait_count() { e2e_poll "$1 failed calls" fault_has_count "$1"; }
