#include "input/data_bounds.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/command_errors.h"
#include "core/format.h"
#include "core/text.h"
#include "input/reader_state.h"

namespace kvo {

namespace {

constexpr double kPlusPetitNormal = std::numeric_limits<double>::min();
constexpr std::string_view kTextePlusPetitNormal = "2.2E-308";

// Order of Grandeur.
constexpr std::array<BorneDonnee, 13> kBornesDonnees = {{
    {Grandeur::coordonnee, kPlusPetitNormal, 1.0e6, kTextePlusPetitNormal, "1E+06"},
    {Grandeur::dimension, 1.0e-10, 1.0e6, "1E-10", "1E+06"},
    {Grandeur::millimetre, 1.0e-10, 1.0e6, "1E-10", "1E+06"},
    {Grandeur::aire_mm2, 1.0e-6, 1.0e12, "1E-06", "1E+12"},
    {Grandeur::angle, kPlusPetitNormal, 1.0e4, kTextePlusPetitNormal, "1E+04"},
    {Grandeur::contrainte, 1.0, 2.0e4, "1E+00", "2E+04"},
    {Grandeur::module, 1.0, 1.0e7, "1E+00", "1E+07"},
    {Grandeur::deformation, 1.0e-9, 1.0, "1E-09", "1E+00"},
    {Grandeur::coefficient, 1.0e-9, 1.0e2, "1E-09", "1E+02"},
    {Grandeur::coefficient_loi, kPlusPetitNormal, 1.0e12, kTextePlusPetitNormal, "1E+12"},
    {Grandeur::comptage, 0.0, 2147483646.0, "0", "2147483646"},
    {Grandeur::effort, 0.0, 1.0e15, "0", "1E+15"},
    {Grandeur::pourcentage, 1.0e-9, 1.0e4, "1E-09", "1E+04"},
}};

static_assert(
    [] {
      for (std::size_t i = 0; i < kBornesDonnees.size(); ++i)
        if (static_cast<std::size_t>(kBornesDonnees[i].grandeur) != i) return false;
      return true;
    }(),
    "kBornesDonnees follows the order of Grandeur");

std::string objet(std::string_view mot) { return " Attribut " + std::string(text::trim(mot)); }

// A datum that single precision holds exactly and whose single value is the
// limit's.
bool egale_en_simple(double donnee, double limite) {
  const float d = vers_reel(donnee);
  return std::isfinite(d) && static_cast<double>(d) == donnee && d == vers_reel(limite);
}

constexpr double kSansLimite = std::numeric_limits<double>::infinity();

// Order of Champ. The limits are those the messages of the fields write.
constexpr std::array<PlageChamp, 19> kPlagesChamps = {{
    // " Attribut humidite incorrect : <= 50 ou > 100": 50 itself is admitted.
    {Champ::humidite, Grandeur::pourcentage, 50.0, true, 100.0, true},
    // A high-performance concrete's creep holds up to 80 %.
    {Champ::humidite_bhp, Grandeur::pourcentage, -kSansLimite, true, 80.0, true},
    // "<=0.01 ou > 10": the lower limit is 0.01 in single precision, so that
    // 0.01 written without D is refused and 0.01D0 lies above it.
    {Champ::rayon_moyen, Grandeur::dimension, static_cast<double>(0.01f), false, 10.0, true},
    // The design diagrams of the concretes end with C90/105.
    {Champ::resistance_beton, Grandeur::contrainte, 0.0, false, 90.0, true},
    // The largest strength of a steel, fyk, fy, fu, fp0,1k or fpk: a tenth
    // of the steels' modulus of 200 000 MPa, about the theoretical strength
    // of a crystal, which no steel reaches. Above it the ultimate law cannot
    // hold the elastic strain, and the value is refused as it is read,
    // naming the attribute, rather than as a law whose strains do not
    // increase.
    {Champ::resistance_acier, Grandeur::contrainte, 0.0, false, 20000.0, true},
    {Champ::ponderation_lois, Grandeur::coefficient, 0.0, true, 1.0, true},
    {Champ::degre_elu, Grandeur::coefficient, 1.0, false, kSansLimite, true},
    {Champ::degre_loi, Grandeur::coefficient, 1.4, true, 2.0, true},
    {Champ::ouverture_fissure, Grandeur::millimetre, 0.0, false, 10.0, true},
    {Champ::diametre, Grandeur::millimetre, 0.0, false, kSansLimite, true},
    // "Diametre < 1mm": 1 mm itself is refused.
    {Champ::diametre_gaine, Grandeur::millimetre, 1.0, false, kSansLimite, true},
    // " Attribut aire incorrect : <=1 mm2 ".
    {Champ::aire_cable, Grandeur::aire_mm2, 1.0, false, kSansLimite, true},
    // " Valeur de l'enrobage < 1mm": 1 mm itself is refused.
    {Champ::enrobage, Grandeur::millimetre, 1.0, false, kSansLimite, true},
    // "<=0 ou >=90".
    {Champ::deviation, Grandeur::angle, 0.0, false, 90.0, false},
    {Champ::longueur_forme, Grandeur::dimension, 0.0, false, kSansLimite, true},
    // "> 25%" either way: 25 itself is refused.
    {Champ::devers, Grandeur::coefficient, -25.0, false, 25.0, false},
    {Champ::injection, Grandeur::coefficient, 0.0, true, 1.0, true},
    {Champ::ponderation_favorable, Grandeur::effort, -kSansLimite, true, 1.0, true},
    {Champ::ponderation_defavorable, Grandeur::effort, 1.0, true, kSansLimite, true},
}};

static_assert(
    [] {
      for (std::size_t i = 0; i < kPlagesChamps.size(); ++i)
        if (static_cast<std::size_t>(kPlagesChamps[i].champ) != i) return false;
      return true;
    }(),
    "kPlagesChamps follows the order of Champ");

}  // namespace

const BorneDonnee& borne_donnee(Grandeur grandeur) {
  return kBornesDonnees[static_cast<std::size_t>(grandeur)];
}

int comparer_a_limite(double donnee, double limite) {
  if (egale_en_simple(donnee, limite)) return 0;
  return (donnee > limite) - (donnee < limite);
}

bool donnee_sous(double donnee, double limite) { return comparer_a_limite(donnee, limite) < 0; }

bool donnee_au_dessus(double donnee, double limite) { return comparer_a_limite(donnee, limite) > 0; }

const PlageChamp& plage_champ(Champ champ) { return kPlagesChamps[static_cast<std::size_t>(champ)]; }

Ecart ecart_plage(double donnee, Champ champ) {
  const PlageChamp& p = plage_champ(champ);
  const int bas = comparer_a_limite(donnee, p.minimum);
  if (bas < 0 || (bas == 0 && !p.minimum_admis && !std::isnan(donnee))) return Ecart::sous;
  const int haut = comparer_a_limite(donnee, p.maximum);
  if (haut > 0 || (haut == 0 && !p.maximum_admis && !std::isnan(donnee))) return Ecart::au_dessus;
  return Ecart::dans;
}

double donnee_dans_plage(double donnee, Champ champ) {
  const PlageChamp& p = plage_champ(champ);
  if (std::isnan(donnee)) return donnee;
  if (comparer_a_limite(donnee, p.minimum) == 0) return p.minimum;
  if (comparer_a_limite(donnee, p.maximum) == 0) return p.maximum;
  return donnee;
}

bool valeur_donnee_admise(double valeur, Grandeur grandeur) {
  const BorneDonnee& b = borne_donnee(grandeur);
  const double a = std::fabs(valeur);
  return std::isfinite(valeur) && !donnee_au_dessus(a, b.maximum) && (a == 0.0 || !donnee_sous(a, b.minimum));
}

bool controler_donnee(std::string_view mot, double valeur, Grandeur grandeur, bool& erreur, std::string_view objet_message) {
  if (valeur_donnee_admise(valeur, grandeur)) return true;
  const BorneDonnee& b = borne_donnee(grandeur);
  const std::string nom(text::trim(mot));
  const bool trop_petite = std::isfinite(valeur) && donnee_sous(std::fabs(valeur), b.minimum);
  const std::string detail = trop_petite
                                 ? " : valeur trop petite (" + nom + " inferieur au minimum " +
                                       std::string(b.texte_minimum) + ")"
                                 : " : valeur trop grande ou non finie (" + nom + " = " +
                                       texte_valeur_bornee(valeur, b.maximum) + ", limite " +
                                       std::string(b.texte_maximum) + ")";
  KVO_ERREUR_COMMANDE((objet_message.empty() ? objet(mot) : std::string(objet_message)) + detail, erreur);
  return false;
}

bool controler_comptage(std::string_view mot, std::int32_t valeur, bool& erreur) {
  const BorneDonnee& b = borne_donnee(Grandeur::comptage);
  return controler_comptage(mot, valeur, static_cast<std::int32_t>(b.maximum), erreur);
}

bool controler_comptage(std::string_view mot, std::int32_t valeur, std::int32_t maximum, bool& erreur) {
  if (valeur <= maximum) return true;
  const std::string nom(text::trim(mot));
  KVO_ERREUR_COMMANDE(objet(mot) + " : valeur trop grande (" + nom + " = " +
                          fmt::edit_i(valeur, 0) + ", limite " + fmt::edit_i(maximum, 0) + ")",
                      erreur);
  return false;
}

std::string texte_valeur_bornee(double valeur, double borne) {
  if (!std::isfinite(valeur)) return std::string(text::trim(fmt::edit_g(valeur, 20, 10)));
  const auto cote = [borne](double v) { return (std::fabs(v) > borne) - (std::fabs(v) < borne); };
  std::string texte;
  for (int chiffres = 10; chiffres <= 17; ++chiffres) {
    texte = std::string(text::trim(fmt::edit_e(valeur, 30, chiffres)));
    // An exponent of three digits takes the place of its letter in the
    // edit: the letter is put back before the sign.
    const std::size_t signe = texte.find_last_of("+-");
    if (signe != std::string::npos && signe > 0 && texte.find('E') == std::string::npos) {
      std::string avec_lettre;
      for (std::size_t i = 0; i < texte.size(); ++i) {
        if (i == signe) avec_lettre.push_back('E');
        avec_lettre.push_back(texte[i]);
      }
      texte = avec_lettre;
    }
    if (cote(std::strtod(texte.c_str(), nullptr)) == cote(valeur)) break;
  }
  return texte;
}

}  // namespace kvo
