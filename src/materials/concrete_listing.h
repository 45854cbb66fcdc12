// The note entry of a concrete (EDIT MATE): a title naming the material with
// the bullets of its data, then for each design situation a title, the
// bullets of its values and, for each limit state but the mechanical ones, a
// title and the listing of its law.
//
// The texts are composed apart from the note so that they can be checked
// as they stand; numbers keep their 15-character fields.
#pragma once

#include <string>
#include <vector>

#include "materials/concrete.h"

namespace kvo {

// "Materiau : " + name (32) + " - " + title (80): 126 characters.
std::string titre_materiau_beton(const KVO_MATERIAU_BETON_EC& materiau);

// The bullets of the material's data, in order (a cement, kind of concrete
// or exposure code outside its list gives no bullet).
std::vector<std::string> puces_materiau_beton(const KVO_MATERIAU_BETON_EC& materiau);

// "Situation : " + label (32): 44 characters.
std::string titre_situation_beton(const KVO_SITUATION_BETON_EC& situation);

// The bullets of the situation's values, in order; the three coating-zone
// coefficients only when the owning concrete is prestressed.
std::vector<std::string> puces_situation_beton(const KVO_SITUATION_BETON_EC& situation);

// "Etat limite : " + label (32): 46 characters.
std::string titre_etat_limite(const KVO_ETAT_LIMITE& etat);

}  // namespace kvo
