// The three calculators: their names, banners and what each is for.
//
// Contract.  identityOf gives the fixed texts of a calculator:
//   plumbface   "*------------ Vertical (dec) Dial ------------*" ...
//   levelface   "*------------ Horizontal Dial ------------*" ...
//   levelsketch "*---------------- Horizontal Dial ----------------*" ...
// with the date line of its banner, and the purpose and the signs of the
// answers that its --help states.
#pragma once

enum class Calculator { plumbface, levelface, levelsketch };

struct CalculatorIdentity {
  const char* name;     // "plumbface", "levelface" or "levelsketch"
  const char* title;    // the banner's first line
  const char* date;     // the banner's third line
  const char* purpose;  // what --help says the calculator is for
  const char* signs;    // how --help ends its sentence on the signs of the answers
};

const CalculatorIdentity& identityOf(Calculator calculator);
