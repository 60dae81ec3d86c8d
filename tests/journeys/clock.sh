# The moment the journeys' servers keep to: what the journeys' runners share. Sourced.
#   . tests/journeys/clock.sh
# The game's seasons close for an hour before their weekly end, a day turns at midnight UTC and a month at its end:
# a journey that read the machine's clock would pass or fail by the hour it ran at. Their servers start their clocks
# instead at a Wednesday noon in the middle of a month, when every season is open and far from its end, and inside
# the dates the shipped content gives its notices and passes (the notices from 2027-01-01 on); a journey that tests a
# season's close or a day's turn moves the clock there itself.

journey_clock_start="2027-01-13T12:00:00Z"
# A morvane-server's settings move its clock by this much from the machine's: taken once, when sourced, so that a
# server restarted on its folder, or a second one, goes on from the same moment.
journey_clock_offset_ms=$(( $(date -ud "$journey_clock_start" +%s%3N) - $(date +%s%3N) ))
