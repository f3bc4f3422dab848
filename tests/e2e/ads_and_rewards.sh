#!/usr/bin/env bash
# Consent across runs, rewarded videos watched and closed early, daily
# prizes: the binary driven by scripts on one data folder.
# usage: ads_and_rewards.sh TARNWICK SOURCE_DIR
. "$(dirname "${BASH_SOURCE[0]}")/lib.bash"
data=$work/data

run first-run-asks-consent \
  "frames 3" "expect timescale 0" "expect active GDPR true" \
  "tap Personal" "expect timescale 1" "expect active GDPR false"

run consent-is-remembered \
  "frames 3" "expect active GDPR false" "expect timescale 1"

run rewarded-video-pays-and-freezes-until-closed \
  "ads fill rewarded on" "frames 30" \
  "invoke AdsManager ShowRewardedVideo Cash_Medal" "expect ad rewarded" \
  "ad finish" "frames 1" "expect ad none" \
  "expect pref Cash 600" "expect pref Medal 10" \
  "expect active RewardedVideoSuccessScreen/Canvas true" "frames 60" "expect timescale 0" \
  "tap Close_RewardedVideoSuccessScreen" "expect timescale 1" \
  "invoke AdsManager ShowRewardedVideo Cash_Medal" "ad close" "frames 2" \
  "expect pref Cash 600" "expect pref Medal 10"

run daily-prizes-pay-by-unit \
  "frames 2" "daily claim" "expect pref Cash 800" \
  "daily claim" "expect pref Cash 800" \
  "clock days 1" "daily claim" "expect pref DailyRewardGrenade 2"

run cancel-asks-again-next-run-first \
  "pref set ads.consent text gone" "frames 2" "expect active GDPR true" \
  "tap GDPR_Cancle" "expect timescale 1" "expect active GDPR false"
run cancel-asks-again-next-run \
  "frames 2" "expect active GDPR true" "expect timescale 0"

summary
