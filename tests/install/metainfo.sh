#!/usr/bin/env bash
# The AppStream metainfo validates offline and belongs to the desktop entry; its newest
# release and the Debian changelog's newest entry are the project's version.
set -euo pipefail
metainfo=$1 changelog=$2 app_id=$3 version=$4
source "$(dirname "$0")/support.sh"
needs appstreamcli
appstreamcli validate --no-net "$metainfo"
python3 - "$metainfo" "$app_id" "$version" <<'PY'
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
app_id, version = sys.argv[2], sys.argv[3]
problems = []
if root.findtext("id") != app_id:
    problems.append("id %r, not %r" % (root.findtext("id"), app_id))
if root.findtext("launchable[@type='desktop-id']") != app_id + ".desktop":
    problems.append("the launchable is not %s.desktop" % app_id)
if root.findtext("provides/binary") != "pathfork":
    problems.append("it does not provide the binary pathfork")
releases = root.findall("releases/release")
if not releases or releases[0].get("version") != version:
    problems.append("the newest release is not %s" % version)
sys.exit("\n".join(problems) if problems else None)
PY
newest=$(sed -n '1s/^pathfork (\([^)]*\)).*/\1/p' "$changelog")
[ "$newest" = "$version" ] || { echo "the changelog's newest entry is '$newest', not $version"; exit 1; }
echo "metainfo: valid, release $version"
