#!/bin/sh
# Plays a harness script with SDK keys and tokens set in a user settings file and in the
# environment, then fails if any of those values appears in what the game wrote.
# Usage: secrets_check.sh SHEEPISH SCRIPT WORKDIR
set -eu
game=$1 script=$2 work=$3
rm -rf "$work" && mkdir -p "$work/prefs"
cat >"$work/prefs/SDKDataV2.json" <<'JSON'
{"topOnAndroidAppId": "house-app-1", "topOnAndroidAppKey": "file-appkey-5b1f", "tapClientToken": "file-token-77c2",
 "tapAdnMediaKey": "file-mediakey-03aa", "umAndroidKey": "file-umkey-9d0e"}
JSON
SHEEPISH_PREF_DIR="$work/prefs" SHEEPISH_SDK_topOnIOSAppKey=env-ioskey-4c4c SHEEPISH_SDK_tapClientToken=env-token-e1e1 \
  "$game" --verbose --headless --script "$script" >"$work/out.log" 2>&1 || { cat "$work/out.log"; exit 1; }
grep -q "TopOn appId : house-app-1" "$work/out.log" || { echo "the user settings file was not read"; exit 1; }
for secret in file-appkey-5b1f file-token-77c2 file-mediakey-03aa file-umkey-9d0e env-ioskey-4c4c env-token-e1e1; do
  if grep -n "$secret" "$work/out.log"; then echo "secret $secret reached the log"; exit 1; fi
done
echo "no secret in $(wc -l <"$work/out.log") lines"
