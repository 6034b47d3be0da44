# Turns the Fraunhofer letters of fraunhofer.tsv into the compiled-in table of the Sun's dark
# lines. Run as:
#   cmake -DFRAUNHOFER=fraunhofer.tsv -DOUTPUT=FraunhoferData.cpp -P GenerateFraunhoferTable.cmake
#
# fraunhofer.tsv lists the lines in descending order of wavelength, each with its letter (one
# letter, a digit or a prime may follow), its origin (an atom with its spectrum, or a molecule),
# its air wavelength with two decimals inside 380..780 nm and a note that may be empty. Anything
# else stops the build with the line that breaks the rule. The table is written in ascending order.

# A line without a note ends in an empty field, which must count.
cmake_policy(SET CMP0007 NEW)

function(fail line_number message)
  message(FATAL_ERROR "${FRAUNHOFER}:${line_number}: ${message}")
endfunction()

file(STRINGS "${FRAUNHOFER}" _rows ENCODING UTF-8)
list(POP_FRONT _rows _header)
if(NOT _header MATCHES "^letter\torigin\twavelength_air_nm\tnote$")
  fail(1 "unexpected header '${_header}'")
endif()
set(_line_number 1)
set(_previous "")
set(_lines "")
foreach(_row IN LISTS _rows)
  math(EXPR _line_number "${_line_number} + 1")
  string(REPLACE "\t" ";" _fields "${_row}")
  list(LENGTH _fields _count)
  if(NOT _count EQUAL 4)
    fail(${_line_number} "expected 4 tab-separated fields, found ${_count}")
  endif()
  list(GET _fields 0 _letter)
  list(GET _fields 1 _origin)
  list(GET _fields 2 _wavelength)
  if(NOT _letter MATCHES "^[A-Za-z][0-9]?'?$")
    fail(${_line_number} "letter '${_letter}' is not one letter with an optional digit or prime")
  endif()
  if(NOT _origin MATCHES "^[A-Z][a-z]?[0-9]?( I+)?$")
    fail(${_line_number} "origin '${_origin}' is no atom with its spectrum nor a molecule")
  endif()
  if(NOT _wavelength MATCHES "^[0-9]+\\.[0-9][0-9]$")
    fail(${_line_number} "wavelength '${_wavelength}' is not a number with two decimals")
  endif()
  if(_wavelength VERSION_LESS 380 OR _wavelength VERSION_GREATER 780.0)
    fail(${_line_number} "wavelength ${_wavelength} lies outside 380..780 nm")
  endif()
  if(NOT _previous STREQUAL "" AND NOT _wavelength VERSION_LESS _previous)
    fail(${_line_number} "wavelength ${_wavelength} does not follow ${_previous} in descending order")
  endif()
  set(_previous "${_wavelength}")
  list(PREPEND _lines "    {\"${_letter}\", \"${_origin}\", ${_wavelength}},")
endforeach()
if(_lines STREQUAL "")
  fail(${_line_number} "the file lists no line")
endif()
list(JOIN _lines "\n" _table)

set(_text "// Generated from app/data/fraunhofer.tsv by app/data/GenerateFraunhoferTable.cmake; edit
// the data file.
#include \"app/data/Fraunhofer.h\"

const TFraunhoferLine FraunhoferLineData[] = {
${_table}
};

std::span<const TFraunhoferLine> FraunhoferLines()
{
    return FraunhoferLineData;
}
")
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${_text}" @ONLY)
