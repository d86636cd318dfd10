// The last step of a calculation: every result it stores is a finite number.
#pragma once

class CKalmVariante;

// A result that is not finite (an input of ±1e308 or inf that overflowed on the way) is
// never shown as valid: each is named in a counted error of the variant, set to 0 (the
// consumption values to -1, not determined) and the flag of its group cleared, so that
// readers show it as not calculated. False when any was found.
bool PruefeErgebnisseEndlich(CKalmVariante& v);
