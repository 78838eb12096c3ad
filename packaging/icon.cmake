# The application icon, composed from the game's own sprites: the water backdrop on a rounded
# square, light rays, a few bubbles and the starter submarine. Run as a script at build time:
#   cmake -DSPRITES=<assets/sprites> -DOUTPUT=<deeprun.svg> -P icon.cmake
# Each sprite's content is placed with a transform (the rasteriser has no nested <svg>), and its
# ids get a prefix so that gradients of different sprites never collide.
cmake_minimum_required(VERSION 3.25)

function(sprite_body file prefix out)
  file(READ "${SPRITES}/${file}" svg)
  string(REGEX REPLACE "^.*<svg[^>]*>" "" svg "${svg}")
  string(REGEX REPLACE "</svg>[ \t\r\n]*$" "" svg "${svg}")
  string(REGEX REPLACE "<!--[^>]*-->" "" svg "${svg}")
  string(REGEX REPLACE "id=\"([^\"]+)\"" "id=\"${prefix}-\\1\"" svg "${svg}")
  string(REGEX REPLACE "url\\(#([^)]+)\\)" "url(#${prefix}-\\1)" svg "${svg}")
  string(REGEX REPLACE "href=\"#([^\"]+)\"" "href=\"#${prefix}-\\1\"" svg "${svg}")
  set(${out} "${svg}" PARENT_SCOPE)
endfunction()

if(NOT SPRITES OR NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake -DSPRITES=DIR -DOUTPUT=FILE -P icon.cmake")
endif()

sprite_body(scenery/bg_water.svg water water)
sprite_body(scenery/light_rays_0.svg rays rays)
sprite_body(run/bubble.svg bubble bubble)
sprite_body(run/submarine1.svg sub sub)

# The backdrop sprite is a plain gradient rectangle; its gradient fills the icon's rounded square
# instead, as the rasteriser cannot clip.
string(REGEX MATCH "<defs>.*</defs>" water_defs "${water}")

set(icon "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">
<!-- Deep Run application icon; generated from assets/sprites by packaging/icon.cmake. -->
${water_defs}
<rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" rx=\"44\" ry=\"44\" fill=\"url(#water-water)\" stroke=\"#0B1E3A\" stroke-width=\"6\"/>
<g transform=\"translate(26 14) scale(0.102)\">${rays}</g>
<g transform=\"translate(36 176) scale(1.1)\">${bubble}</g>
<g transform=\"translate(196 66) scale(1.5)\">${bubble}</g>
<g transform=\"translate(198 192) scale(0.8)\">${bubble}</g>
<g transform=\"translate(12.5 57) scale(1.35)\">${sub}</g>
</svg>
")
file(WRITE "${OUTPUT}.tmp" "${icon}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
