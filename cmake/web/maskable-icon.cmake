# The web app's maskable icon, composed from the game's own sprites like the desktop icon
# (packaging/icon.cmake), but full-bleed: the launcher cuts it to its own shape (a circle, a
# squircle), so the water fills the square and the submarine keeps inside the middle 80 % circle
# that every mask leaves whole. Run as a script at build time:
#   cmake -DSPRITES=<assets/sprites> -DOUTPUT=<icon-maskable.svg> -P maskable-icon.cmake
cmake_minimum_required(VERSION 3.25)

# Each sprite's content goes in with a transform (the rasteriser has no nested <svg>), its ids
# prefixed so that the gradients of different sprites never collide.
function(sprite_body file prefix out)
  file(READ "${SPRITES}/${file}" svg)
  string(REGEX REPLACE "^.*<svg[^>]*>" "" svg "${svg}")
  string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" svg "${svg}")
  string(REGEX REPLACE "<!--[^>]*-->" "" svg "${svg}")
  string(REGEX REPLACE "id=\"([^\"]+)\"" "id=\"${prefix}-\\1\"" svg "${svg}")
  string(REGEX REPLACE "url\\(#([^)]+)\\)" "url(#${prefix}-\\1)" svg "${svg}")
  set(${out} "${svg}" PARENT_SCOPE)
endfunction()

if(NOT SPRITES OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DSPRITES=DIR -DOUTPUT=FILE -P maskable-icon.cmake")
endif()

sprite_body(scenery/bg_water.svg water water)
sprite_body(scenery/light_rays_0.svg rays rays)
sprite_body(run/bubble.svg bubble bubble)
sprite_body(run/submarine1.svg sub sub)

# The submarine (170 x 96) at 1.05 has a 205 px diagonal: the safe circle of a 256 px icon.
set(icon "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">
<!-- Deep Run maskable web app icon; generated from assets/sprites by cmake/web/maskable-icon.cmake. -->
<g transform=\"scale(1.28 2.56)\">${water}</g>
<g transform=\"translate(0 -10) scale(0.128)\">${rays}</g>
<g transform=\"translate(58 170) scale(0.9)\">${bubble}</g>
<g transform=\"translate(176 70) scale(1.2)\">${bubble}</g>
<g transform=\"translate(168 174) scale(0.7)\">${bubble}</g>
<g transform=\"translate(38.75 77.6) scale(1.05)\">${sub}</g>
</svg>
")
file(WRITE "${OUTPUT}.tmp" "${icon}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
