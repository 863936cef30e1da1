// The coordinates of the solver input file and the plot data: ten columns each, with the
// described three significant digits or, on request, with as many as the ten columns hold.
#pragma once

namespace section3d {

// How many digits a writer gives each coordinate. Three bend the solids of most real sections
// (a levee in site coordinates keeps no millimetre in them); Precise keeps eight, in the same
// columns, for every reader that takes a number by its columns.
enum class CoordinateDigits { Three, Precise };

// Ten columns: right-justified, at least one blank in front and always a decimal point, the
// value correctly rounded to as many significant digits as the other nine hold. Plain decimal
// wherever it keeps the most digits ("  1234.567", " 35012.345", " -1234.567"), an exponent of
// the fewest digits only where plain decimal keeps fewer (" 1.2346E-5"); trailing zeros of the
// fraction dropped, one digit kept ("       1.5", "       0.0" for zero of either sign).
char* WritePrecise(char* out, double value);

// The value that the ten columns of value stand for: what a reader of them gets.
double PreciseValue(double value);

// A coordinate written at out as digits asks ("%10.3e" or WritePrecise): ten characters.
char* WriteCoordinate(char* out, double value, CoordinateDigits digits);

// What a reader of the coordinate's columns gets.
double WrittenCoordinate(double value, CoordinateDigits digits);

}  // namespace section3d
