#!/usr/bin/env bash
# Picture of the report preview: a two-page register listing shown in the
# preview window on a virtual X display (Xvfb), saved as a PNG.
#   core/report/preview_screenshot.sh [out.png]    (default: report-preview.png)
# Uses the test binary of the build folder ($ERP_BUILD_DIR, default build/).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${ERP_BUILD_DIR:-$ROOT/build}
OUT=$(realpath -m "${1:-report-preview.png}")
cmake --build "$BUILD" --target test_core_report_preview >/dev/null
ERP_REPORT_PREVIEW_PNG="$OUT" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1400x1100x24" \
  "$BUILD/bin/test_core_report_preview" --gtest_filter='PreviewTest.PictureOfATwoPageListing'
echo "$OUT"
