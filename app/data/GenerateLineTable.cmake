# Turns lines.tsv into the compiled-in line table, so that every wavelength is written in one
# place only. Run as: cmake -DINPUT=lines.tsv -DOUTPUT=LineTableData.cpp -P GenerateLineTable.cmake
#
# The file must list the elements in the window's order, each element's lines together and in
# ascending order, every wavelength inside 380..780 nm and at most 30 lines an element; anything
# else stops the build with the line that breaks the rule.

set(_elements hydrogen helium lithium beryllium copper strontium)
set(_max_lines 30)

function(fail line_number message)
  message(FATAL_ERROR "${INPUT}:${line_number}: ${message}")
endfunction()

file(STRINGS "${INPUT}" _rows ENCODING UTF-8)
list(POP_FRONT _rows _header)
if(NOT _header MATCHES "^element\twavelength_air_nm\tspectrum\trelative_intensity\tsource$")
  fail(1 "unexpected header '${_header}'")
endif()

foreach(_element IN LISTS _elements)
  set(_count_${_element} 0)
  set(_wavelengths_${_element} "")
  set(_infos_${_element} "")
endforeach()

set(_line_number 1)
set(_current_index -1)
foreach(_row IN LISTS _rows)
  math(EXPR _line_number "${_line_number} + 1")
  if(_row STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" _fields "${_row}")
  list(LENGTH _fields _field_count)
  if(NOT _field_count EQUAL 5)
    fail(${_line_number} "expected 5 tab-separated fields, found ${_field_count}")
  endif()
  list(GET _fields 0 _element)
  list(GET _fields 1 _wavelength)
  list(GET _fields 2 _spectrum)
  list(GET _fields 3 _intensity)

  list(FIND _elements "${_element}" _index)
  if(_index LESS 0)
    fail(${_line_number} "unknown element '${_element}'")
  endif()
  if(_index LESS _current_index)
    fail(${_line_number} "'${_element}' comes after a later element")
  endif()
  if(NOT _index EQUAL _current_index)
    set(_current_index ${_index})
    set(_previous "")
  endif()
  # Exactly two decimals, as the data gives them; that also lets the comparisons below, which
  # CMake makes on dotted numbers, order the values as numbers.
  if(NOT _wavelength MATCHES "^[0-9]+\\.[0-9][0-9]$")
    fail(${_line_number} "wavelength '${_wavelength}' is not a number with two decimals")
  endif()
  if(_wavelength VERSION_LESS 380 OR _wavelength VERSION_GREATER 780.0)
    fail(${_line_number} "wavelength ${_wavelength} lies outside 380..780 nm")
  endif()
  if(NOT _previous STREQUAL "" AND NOT _wavelength VERSION_GREATER _previous)
    fail(${_line_number} "wavelength ${_wavelength} does not follow ${_previous} in ascending order")
  endif()
  if(NOT _spectrum MATCHES "^[A-Z][a-z]? I+$")
    fail(${_line_number} "spectrum '${_spectrum}' is not an element symbol and a roman numeral")
  endif()
  if(NOT _intensity MATCHES "^[0-9]+$")
    fail(${_line_number} "relative intensity '${_intensity}' is not a whole number")
  endif()
  math(EXPR _count "${_count_${_element}} + 1")
  if(_count GREATER _max_lines)
    fail(${_line_number} "${_element} has more than ${_max_lines} lines")
  endif()
  set(_count_${_element} ${_count})
  set(_previous "${_wavelength}")
  string(APPEND _wavelengths_${_element} ", ${_wavelength}")
  string(APPEND _infos_${_element} "\n     {\"${_spectrum}\", ${_intensity}},")
endforeach()

set(_table "")
set(_info "")
foreach(_element IN LISTS _elements)
  string(APPEND _table "    // ${_element}\n    {${_count_${_element}}${_wavelengths_${_element}}},\n")
  string(APPEND _info "    // ${_element}\n    {${_infos_${_element}}\n    },\n")
endforeach()

set(_text "// Generated from app/data/lines.tsv by app/data/GenerateLineTable.cmake; edit the data file.
#include \"app/ulumera.h\"

// Index 0 is unused: element numbers start at 1.
const TSpectralRow SpectralLineTable[ElementCount + 1] = {
    {0},
${_table}};

const TSpectralLineInfo SpectralLineInfo[ElementCount + 1][MaxLinesPerElement] = {
    {},
${_info}};
")

# Rewritten only when it changes, so a touched data file does not rebuild what depends on it.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${_text}" @ONLY)
