# What the lobby owes for a match cut short, read from the tables the game reads, and what a player gained: what the
# kill journeys share to tell a pay made once from one made twice or not at all. Sourced.
#   . tests/journeys/kill-pay.sh

kill_pay_tables="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../content/tables" && pwd)"
experience=90004 # the player's experience, as the waves' rewards name it

experience_gained() { # INFO_BEFORE INFO_AFTER: the experience between two UserInfoModels, a level reached counted whole
    jq -n -r --argjson b "$1" --argjson a "$2" --slurpfile levels "$kill_pay_tables/OutGamePlayerLevel.json" \
        '[$levels[0][] | select(.Level >= $b._level and .Level < $a._level) | .Required_XP_Player] | add // 0
         | . + $a._exp - $b._exp'
}

owed_experience() { # RESULT: the experience that the lobby pays for a co-op match's pending result, and the wave it
    # pays: the wave it recorded, or the highest wave the match could have reached in the time between its first and
    # last save on the server's clock (the countdown, then each wave's time, a boss wave none, at twice the speed with
    # ten seconds to spare), at the match's energy multiplier, doubled by the result's ad
    jq -n -r --argjson r "$1" --argjson c "$experience" --slurpfile rewards "$kill_pay_tables/InGameWaveReward.json" \
        --slurpfile spawns "$kill_pay_tables/WaveSpawn.json" \
        '(["None", "Tutorial", "Normal", "Hard", "Hell"][$r._difficulty]) as $difficulty
         | [$spawns[0][] | select(.Difficulty_Level == $difficulty)] as $rows
         | def seconds($w): [$rows[] | select(.Wave == $w)][0]
               | if . == null then 30 elif .EnemyType == "Boss" then 0 else .WaveTime end;
           (if $r._wave < 2 or $r._matchStartServerTicks < 1 or $r._savedServerTicks < 1 then $r._wave
            else ([$rows[].Wave] | max // 0) as $max
                | (if $max > 0 and $max < $r._wave then $max else $r._wave end) as $limit
                | ((([$r._savedServerTicks - $r._matchStartServerTicks, 0] | max) / 10000000 + 10) * 2) as $budget
                | if $limit < 2 then 1
                  else first(foreach range(1; $limit) as $w (5; . + seconds($w); if . > $budget then $w else empty end))
                      // $limit
                  end
            end) as $wave
         | [$rewards[0][] | select(.Wave == $wave and .Difficulty_Level == $difficulty)
            | [.RewardIndex, .RewardAmount] | transpose[] | select(.[0] == $c) | .[1]] | add // 0
         | . * (if $r._energyMultiplier < 2 then 1 else $r._energyMultiplier end)
           * (if $r._adsRewardGranted then 2 else 1 end)
         | "\(.) \($wave)"'
}

# pays_once INFO_BEFORE INFO_AFTER RESULT: nothing when the experience between the two UserInfoModels is what the
# lobby owes for the co-op RESULT it settled; otherwise what it paid, for which wave, and what it owed.
pays_once() {
    local paid owed wave
    paid="$(experience_gained "$1" "$2")"
    read -r owed wave <<<"$(owed_experience "$3")"
    [ "$paid" = "$owed" ] \
        || echo "the lobby paid $paid experience for wave $(jq '._wave' <<<"$3") (capped at $wave), not $owed"
}
