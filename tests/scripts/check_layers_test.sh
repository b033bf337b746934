#!/bin/sh
# The layer check must pass on the tree as it is and fail on each planted
# include below, run on a copy of the checked folders.
source_root=$1
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
  rm -rf "$work/tree"
  mkdir "$work/tree"
  for folder in engine platform video studio tools scripts; do
    cp -r "$source_root/$folder" "$work/tree/$folder"
  done
}

fresh_copy
if ! "$work/tree/scripts/check-layers" "$work/tree" >"$work/out" 2>&1; then
  echo "FAIL: the unchanged tree does not pass:"
  cat "$work/out"
  failures=1
fi

# file the include is planted in | the planted line | the complaint expected
while IFS='|' read -r file line complaint; do
  fresh_copy
  printf '%s\n' "$line" >>"$work/tree/$file"
  if "$work/tree/scripts/check-layers" "$work/tree" >"$work/out" 2>&1; then
    echo "FAIL: passes with '$line' in $file"
    failures=1
  elif ! grep -q "$complaint" "$work/out" || ! grep -q "$file" "$work/out"; then
    echo "FAIL: '$line' in $file not reported as '$complaint':"
    cat "$work/out"
    failures=1
  fi
done <<'PLANTED'
studio/shell/tavrinex_doc.cpp|#include "studio/stage/stage_renderer.h"|studio/shell includes another studio subsystem
studio/shell/edit_history.h|#include "studio/castedit/cast_grid.h"|studio/shell includes another studio subsystem
studio/shell/widgets/mainframe.cpp|#include "studio/timeline/widgets/timeline_window.h"|studio/shell includes another studio subsystem
studio/shell/widgets/tool_window.h|#include "studio/app/tavrinex_app.h"|studio/shell includes another studio subsystem
studio/stage/widgets/tavrinex_view.cpp|#include "studio/app/tavrinex_app.h"|a subsystem includes the application wiring
studio/timeline/timeline_layout.cpp|#include <QWidget>|studio logic includes Qt Widgets
engine/score/framedata.cpp|#include <QImage>|engine and platform include Qt
PLANTED

[ $failures -eq 0 ] && echo "every planted include was found"
exit $failures
