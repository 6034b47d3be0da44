# Turns the element data into the compiled-in tables, so that every wavelength, symbol and name key
# is written in one place only. Run as:
#   cmake -DELEMENTS=elements.tsv -DPERIODIC=periodic.tsv -DOUTPUT=LineTableData.cpp
#         -P GenerateLineTable.cmake
#
# periodic.tsv must list the 118 elements in order of atomic number, each with its symbol, its
# English name (the language files' key of its name) and its own cell of the periodic table.
# elements.tsv must list the lines by atomic number, each element's lines together and in
# ascending order (two spectra may share a wavelength), with the symbol periodic.tsv gives the element, a spectrum of that element,
# every wavelength with two decimals inside 380..780 nm and at most 30 lines an element. Anything
# else stops the build with the line that breaks the rule.

# The six elements of the window's element list, by atomic number, in the list's order.
set(_classic 1 2 3 4 29 38)
set(_element_count 118)
set(_max_lines 30)
set(_max_row 10)
set(_max_column 18)

function(fail file line_number message)
  message(FATAL_ERROR "${file}:${line_number}: ${message}")
endfunction()

# Splits a row at its tabs into the list `fields`, which must have `count` entries.
macro(split_row file line_number row count)
  string(REPLACE "\t" ";" fields "${row}")
  list(LENGTH fields _field_count)
  if(NOT _field_count EQUAL ${count})
    fail("${file}" ${line_number} "expected ${count} tab-separated fields, found ${_field_count}")
  endif()
endmacro()

# --- the periodic table -------------------------------------------------------------------------
file(STRINGS "${PERIODIC}" _rows ENCODING UTF-8)
list(POP_FRONT _rows _header)
if(NOT _header MATCHES "^z\tsymbol\tname\trow\tcolumn$")
  fail("${PERIODIC}" 1 "unexpected header '${_header}'")
endif()
set(_line_number 1)
set(_z 0)
foreach(_row IN LISTS _rows)
  math(EXPR _line_number "${_line_number} + 1")
  split_row("${PERIODIC}" ${_line_number} "${_row}" 5)
  list(GET fields 0 _number)
  list(GET fields 1 _symbol)
  list(GET fields 2 _name)
  list(GET fields 3 _cell_row)
  list(GET fields 4 _cell_column)
  math(EXPR _z "${_z} + 1")
  if(NOT _number STREQUAL "${_z}")
    fail("${PERIODIC}" ${_line_number} "expected element ${_z}, found '${_number}'")
  endif()
  if(NOT _symbol MATCHES "^[A-Z][a-z]?$")
    fail("${PERIODIC}" ${_line_number} "symbol '${_symbol}' is not one or two letters")
  endif()
  if(NOT _name MATCHES "^[A-Z][a-z]+$")
    fail("${PERIODIC}" ${_line_number} "name '${_name}' is not one capitalised English word")
  endif()
  if(NOT _cell_row MATCHES "^[1-9][0-9]?$" OR _cell_row GREATER _max_row
     OR NOT _cell_column MATCHES "^[1-9][0-9]?$" OR _cell_column GREATER _max_column)
    fail("${PERIODIC}" ${_line_number} "cell ${_cell_row}, ${_cell_column} lies outside the table")
  endif()
  if(DEFINED _cell_${_cell_row}_${_cell_column})
    fail("${PERIODIC}" ${_line_number}
         "cell ${_cell_row}, ${_cell_column} is taken by element ${_cell_${_cell_row}_${_cell_column}}")
  endif()
  set(_cell_${_cell_row}_${_cell_column} ${_z})
  set(_symbol_${_z} "${_symbol}")
  set(_name_${_z} "${_name}")
  set(_row_${_z} ${_cell_row})
  set(_column_${_z} ${_cell_column})
  set(_count_${_z} 0)
  set(_lines_${_z} "")
endforeach()
if(NOT _z EQUAL _element_count)
  fail("${PERIODIC}" ${_line_number} "expected ${_element_count} elements, found ${_z}")
endif()

# --- the lines ----------------------------------------------------------------------------------
file(STRINGS "${ELEMENTS}" _rows ENCODING UTF-8)
list(POP_FRONT _rows _header)
if(NOT _header MATCHES
   "^z\tsymbol\twavelength_air_nm\tspectrum\trelative_intensity\tsource$")
  fail("${ELEMENTS}" 1 "unexpected header '${_header}'")
endif()
set(_line_number 1)
set(_current 0)
foreach(_row IN LISTS _rows)
  math(EXPR _line_number "${_line_number} + 1")
  if(_row STREQUAL "")
    continue()
  endif()
  split_row("${ELEMENTS}" ${_line_number} "${_row}" 6)
  list(GET fields 0 _z)
  list(GET fields 1 _symbol)
  list(GET fields 2 _wavelength)
  list(GET fields 3 _spectrum)
  list(GET fields 4 _intensity)
  list(GET fields 5 _source)
  if(NOT _z MATCHES "^[1-9][0-9]*$" OR _z GREATER _element_count)
    fail("${ELEMENTS}" ${_line_number} "'${_z}' is no atomic number from 1 to ${_element_count}")
  endif()
  if(_z LESS _current)
    fail("${ELEMENTS}" ${_line_number} "element ${_z} comes after a later element")
  endif()
  if(NOT _z EQUAL _current)
    if(_count_${_z} GREATER 0)
      fail("${ELEMENTS}" ${_line_number} "the lines of element ${_z} are not together")
    endif()
    set(_current ${_z})
    set(_previous "")
  endif()
  if(NOT _symbol STREQUAL "${_symbol_${_z}}")
    fail("${ELEMENTS}" ${_line_number}
         "symbol '${_symbol}' is not that of element ${_z} (${_symbol_${_z}})")
  endif()
  # Exactly two decimals, as the data gives them; that also lets the comparisons below, which
  # CMake makes on dotted numbers, order the values as numbers.
  if(NOT _wavelength MATCHES "^[0-9]+\\.[0-9][0-9]$")
    fail("${ELEMENTS}" ${_line_number} "wavelength '${_wavelength}' is not a number with two decimals")
  endif()
  if(_wavelength VERSION_LESS 380 OR _wavelength VERSION_GREATER 780.0)
    fail("${ELEMENTS}" ${_line_number} "wavelength ${_wavelength} lies outside 380..780 nm")
  endif()
  # Two spectra of one element may share a wavelength to two decimals (W I and W II at
  # 381.75 nm); one spectrum never lists a wavelength twice.
  if(NOT _previous STREQUAL "" AND NOT _wavelength VERSION_GREATER _previous
     AND NOT (_wavelength VERSION_EQUAL _previous AND NOT _spectrum STREQUAL _previous_spectrum))
    fail("${ELEMENTS}" ${_line_number}
         "wavelength ${_wavelength} does not follow ${_previous} in ascending order")
  endif()
  if(NOT _spectrum MATCHES "^${_symbol} I+$")
    fail("${ELEMENTS}" ${_line_number}
         "spectrum '${_spectrum}' is not ${_symbol} with a roman numeral")
  endif()
  if(NOT _intensity MATCHES "^[0-9]+$")
    fail("${ELEMENTS}" ${_line_number} "relative intensity '${_intensity}' is not a whole number")
  endif()
  if(_source STREQUAL "")
    fail("${ELEMENTS}" ${_line_number} "the line names no source")
  endif()
  math(EXPR _count "${_count_${_z}} + 1")
  if(_count GREATER _max_lines)
    fail("${ELEMENTS}" ${_line_number} "element ${_z} has more than ${_max_lines} lines")
  endif()
  set(_count_${_z} ${_count})
  set(_previous "${_wavelength}")
  set(_previous_spectrum "${_spectrum}")
  list(APPEND _wavelengths_${_z} ${_wavelength})
  string(APPEND _lines_${_z} "    {${_wavelength}, \"${_spectrum}\", ${_intensity}},\n")
endforeach()

# --- the generated tables -----------------------------------------------------------------------
set(_line_data "")
set(_records "")
set(_first 0)
foreach(_z RANGE 1 ${_element_count})
  if(_count_${_z} GREATER 0)
    string(APPEND _line_data "    // ${_z} ${_symbol_${_z}}\n${_lines_${_z}}")
  endif()
  string(APPEND _records "    {${_z}, \"${_symbol_${_z}}\", \"${_name_${_z}}\", ${_row_${_z}}, "
                         "${_column_${_z}}, ${_first}, ${_count_${_z}}},\n")
  math(EXPR _first "${_first} + ${_count_${_z}}")
endforeach()

set(_table "")
set(_info "")
foreach(_z IN LISTS _classic)
  list(JOIN _wavelengths_${_z} ", " _list)
  string(APPEND _table "    // ${_name_${_z}}\n    {${_count_${_z}}, ${_list}},\n")
  string(REGEX REPLACE "    {[0-9.]+, " "     {" _infos "${_lines_${_z}}")
  string(APPEND _info "    // ${_name_${_z}}\n    {\n${_infos}    },\n")
endforeach()
list(JOIN _classic ", " _classic_list)

set(_text "// Generated from app/data/elements.tsv and app/data/periodic.tsv by
// app/data/GenerateLineTable.cmake; edit the data files.
#include \"app/data/Elements.h\"
#include \"app/data/SpectralLines.h\"

const TElementLine ElementLineData[] = {
${_line_data}};

// Index 0 is unused: atomic numbers start at 1.
const TElementRecord ElementRecords[PeriodicElementCount + 1] = {
    {0, \"\", \"\", 0, 0, 0, 0},
${_records}};

// Index 0 is unused: element numbers start at 1.
const int ClassicAtomicNumbers[ElementCount + 1] = {0, ${_classic_list}};

const TSpectralRow SpectralLineTable[ElementCount + 1] = {
    {0},
${_table}};

const TSpectralLineInfo SpectralLineInfo[ElementCount + 1][MaxLinesPerElement] = {
    {},
${_info}};
")

# Rewritten only when it changes, so a touched data file does not rebuild what depends on it.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${_text}" @ONLY)
