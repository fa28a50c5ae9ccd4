#!/bin/sh
# A stand-in for tessaro-script that shows one of the faults the soak must
# catch, named by SOAK_FAULT; CTest checks that the soak reports each.
case "$SOAK_FAULT" in
  hang) exec sleep 30 ;;
  crash) kill -SEGV $$ ;;
  sanitizer) echo "==1==ERROR: AddressSanitizer: heap-use-after-free on address 0x1" >&2; exit 1 ;;
  undefined) echo "shell/screen.cpp:10:5: runtime error: signed integer overflow" >&2 ;;
  unloadable)
    printf '12345.6789\r\n0\r\n' > saved.001
    echo 'FILE-SAVE pattern="saved.001" answer="saved.001"'
    echo 'ALERT symbol=2 default=1 answer=2 text="Nochmals speichern (Sicherheitskopie) ?" buttons="    Ja    |  Nein  "'
    echo END ;;
  dump) printf '{"fund": {"slot_price": [nan]}}' > dump.json ;;
  refused) echo "tessaro-script: line 1: unknown command fly: fly" >&2; exit 2 ;;
esac
