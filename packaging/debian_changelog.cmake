# SPDX-License-Identifier: GPL-3.0-or-later
# The upstream changelog, NEWS, written as a Debian changelog: each release
# ("verrowin-launcher VERSION (YYYY-MM-DD)" and its indented entries) becomes
# an entry whose trailer names the package's maintainer.

# "Sun, 20 Dec 2026 00:00:00 +0000" for 2026-12-20. CMake's own TIMESTAMP
# formats only the present, so the weekday is Zeller's congruence.
function(verrowin_rfc2822_date year month day out)
  set(y ${year})
  set(m ${month})
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  math(EXPR day_number "${day}")
  set(${out} "${weekday_name}, ${day_number} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

function(verrowin_debian_changelog news package maintainer output)
  file(STRINGS ${news} lines)
  set(changelog "")
  set(trailer "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^${package} ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
      verrowin_rfc2822_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} date)
      string(APPEND changelog "${trailer}${package} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
      set(trailer "\n -- ${maintainer}  ${date}\n\n")
    elseif(line MATCHES "^  ")
      string(APPEND changelog "${line}\n")
    endif()
  endforeach()
  string(APPEND changelog "${trailer}")
  string(STRIP "${changelog}" changelog)
  # Written only when it changed, so that a configure makes nothing anew.
  file(WRITE ${output}.new "${changelog}\n")
  configure_file(${output}.new ${output} COPYONLY)
endfunction()
