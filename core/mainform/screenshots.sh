#!/usr/bin/env bash
# Pictures of the main window after the login, of the login, of the user
# register and of the customer, product, company, supplier, tax-set and order
# forms at 1366 x 768 on a virtual X display (Xvfb), saved as PNG files.
#   core/mainform/screenshots.sh [folder]    (default: screenshots/)
# Uses the test binaries of the build folder ($ERP_BUILD_DIR, default build/).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${ERP_BUILD_DIR:-$ROOT/build}
OUT=$(realpath -m "${1:-screenshots}")
cmake --build "$BUILD" --target test_core_mainform test_form_layout erp_make_template >/dev/null
cd "$BUILD"
ERP_SCREENSHOT_DIR="$OUT" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" \
  ctest -R 'PicturesOf' --output-on-failure >/dev/null
ls "$OUT"/*.png
