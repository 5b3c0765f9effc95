# The icon font ships inside the app library. It is read at configure time from the
# Debian package fonts-material-design-icons-iconfont (Apache-2.0; scripts/setup
# installs it) and embedded as a Qt resource under :/icons with its codepoints and
# its licence; nothing of it is kept in the repository.
set(_icon_package_dir /usr/share/fonts-material-design-icons-iconfont)
find_file(BRINDLE_ICON_FONT MaterialIcons-Regular.ttf
    PATHS /usr/share/fonts/truetype/material-design-icons-iconfont NO_DEFAULT_PATH
    DOC "The icon font (TrueType)")
find_file(BRINDLE_ICON_FONT_CODEPOINTS _variables.scss
    PATHS "${_icon_package_dir}/scss" NO_DEFAULT_PATH
    DOC "The icon font's table of names and code points")
find_file(BRINDLE_ICON_FONT_COPYRIGHT copyright
    PATHS /usr/share/doc/fonts-material-design-icons-iconfont NO_DEFAULT_PATH
    DOC "The icon font's copyright notice")
find_file(BRINDLE_ICON_FONT_LICENSE Apache-2.0 PATHS /usr/share/common-licenses NO_DEFAULT_PATH
    DOC "The text of the icon font's licence")
foreach (_icon_file BRINDLE_ICON_FONT BRINDLE_ICON_FONT_CODEPOINTS BRINDLE_ICON_FONT_COPYRIGHT
         BRINDLE_ICON_FONT_LICENSE)
    if (NOT ${_icon_file})
        message(FATAL_ERROR "${_icon_file} not found: install fonts-material-design-icons-iconfont "
                            "(scripts/setup) or set ${_icon_file}")
    endif()
endforeach()

set(_icon_dir "${CMAKE_CURRENT_BINARY_DIR}/icon_font")
configure_file("${BRINDLE_ICON_FONT}" "${_icon_dir}/MaterialIcons-Regular.ttf" COPYONLY)
configure_file("${BRINDLE_ICON_FONT_COPYRIGHT}" "${_icon_dir}/COPYRIGHT" COPYONLY)
configure_file("${BRINDLE_ICON_FONT_LICENSE}" "${_icon_dir}/LICENSE" COPYONLY)
# "name codepoint" lines, one a glyph, from the package's style-sheet map.
file(READ "${BRINDLE_ICON_FONT_CODEPOINTS}" _icon_scss)
string(REGEX MATCHALL "\"[a-z0-9_]+\": [0-9a-f]+" _icon_entries "${_icon_scss}")
list(JOIN _icon_entries "\n" _icon_codepoints)
string(REGEX REPLACE "\"([a-z0-9_]+)\": ([0-9a-f]+)" "\\1 \\2" _icon_codepoints "${_icon_codepoints}")
file(CONFIGURE OUTPUT "${_icon_dir}/codepoints" CONTENT "${_icon_codepoints}\n" @ONLY)
file(CONFIGURE OUTPUT "${_icon_dir}/icon_font.qrc" @ONLY CONTENT [[<!DOCTYPE RCC>
<RCC version="1.0">
    <qresource prefix="/icons">
        <file>MaterialIcons-Regular.ttf</file>
        <file>codepoints</file>
        <file>COPYRIGHT</file>
        <file>LICENSE</file>
    </qresource>
</RCC>
]])
target_sources(app PRIVATE "${_icon_dir}/icon_font.qrc")
