#include "input/data_precision.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "core/command_errors.h"
#include "core/format.h"
#include "core/run_context.h"
#include "core/text.h"
#include "input/reader_state.h"

namespace kvo {

namespace {

struct PrecisionState {
  NombreLu dernier;
  bool releve_ouvert = false;
  std::vector<NombreLu> coordonnees;
  std::map<std::string, EtendueSection, std::less<>> etendues;
};

PrecisionState& etat() {
  static PrecisionState instance;
  return instance;
}

void reinitialiser() { etat() = PrecisionState(); }

const bool registered = register_run_context("data_precision", &reinitialiser);

// The edit of a value with d significant digits, without blanks, without
// the trailing zeros of its digits (nor a point left alone).
std::string chiffres_significatifs(double valeur, int d) {
  std::string t(text::trim(fmt::edit_g(valeur, 40, d)));
  std::size_t fin_mantisse = t.find_first_of("EDed");
  std::string exposant;
  if (fin_mantisse == std::string::npos) {
    fin_mantisse = t.size();
  } else {
    exposant = t.substr(fin_mantisse);
  }
  std::string mantisse = t.substr(0, fin_mantisse);
  if (mantisse.find('.') != std::string::npos) {
    while (!mantisse.empty() && mantisse.back() == '0') mantisse.pop_back();
    if (!mantisse.empty() && mantisse.back() == '.') mantisse.pop_back();
  }
  return mantisse + exposant;
}

// A value read, as the messages write it: nine significant digits, those a
// single-precision value holds.
std::string texte_lue(double valeur) { return chiffres_significatifs(valeur, 9); }

// A distance or a part of the extent: two significant digits.
std::string texte_ecart(double valeur) { return std::string(text::trim(fmt::edit_e(valeur, 12, 2))); }

std::string nom_section(std::string_view nom) { return std::string(text::trim_right(nom)); }

}  // namespace

double valeur_ecrite_terme() {
  const ReaderState& r = reader();
  if (r.AND_VAR_TYPE == TYPE_ENTIER) return static_cast<double>(r.AND_VAR_ENTIER);
  if (r.AND_VAR_TYPE == TYPE_REEL_D) return r.AND_VAR_REEL_D;
  // The written value of a real is trusted only while it gives the term's
  // single value back: any term that was computed carries NaN.
  const double ecrite = r.AND_VAR_REEL_ECRIT;
  if (std::isfinite(ecrite) && vers_reel(ecrite) == r.AND_VAR_REEL) return ecrite;
  return std::numeric_limits<double>::quiet_NaN();
}

void noter_nombre_lu(std::string_view mot, double lue, double ecrite, bool simple, bool coordonnee) {
  PrecisionState& e = etat();
  e.dernier = NombreLu{std::string(text::trim(mot)), lue, ecrite, simple};
  if (coordonnee && e.releve_ouvert && simple && ecart_simple_precision(e.dernier) > 0.0)
    e.coordonnees.push_back(e.dernier);
}

const NombreLu& dernier_nombre_lu() { return etat().dernier; }

void ouvrir_releve_coordonnees() {
  PrecisionState& e = etat();
  e.releve_ouvert = true;
  e.coordonnees.clear();
}

std::vector<NombreLu> fermer_releve_coordonnees() {
  PrecisionState& e = etat();
  e.releve_ouvert = false;
  return std::exchange(e.coordonnees, {});
}

double ecart_simple_precision(const NombreLu& nombre) {
  if (!nombre.simple) return 0.0;
  if (std::isfinite(nombre.ecrite)) return std::fabs(nombre.lue - nombre.ecrite);
  const float f = vers_reel(nombre.lue);
  if (!std::isfinite(f)) return 0.0;
  const float suivant = std::nextafter(std::fabs(f), std::numeric_limits<float>::infinity());
  return 0.5 * (static_cast<double>(suivant) - std::fabs(static_cast<double>(f)));
}

void controler_coordonnees_section(std::string_view nom, const std::vector<NombreLu>& coordonnees, double etendue,
                                   bool& erreur) {
  // One message per word and value: a coordinate repeated from point to
  // point is said once.
  std::set<std::pair<std::string, double>> dits;
  for (const NombreLu& c : coordonnees) {
    const double ecart = ecart_simple_precision(c);
    const bool refus = std::isfinite(c.ecrite) && ecart > kEcartRefus * etendue;
    if (!refus && !(ecart > kEcartAvertissement * etendue)) continue;
    const std::pair<std::string, double> cle{c.mot, std::isfinite(c.ecrite) ? c.ecrite : c.lue};
    if (!dits.insert(cle).second) continue;
    const std::string seuil = refus ? "1E-03" : "1E-05";
    const std::string etendue_texte = chiffres_significatifs(etendue, 5);
    std::string message = " Section " + nom_section(nom) + ", attribut " + c.mot + " = ";
    if (std::isfinite(c.ecrite)) {
      message += texte_reel(c.ecrite) + " lu en simple precision : " + texte_lue(c.lue) + " (ecart " +
                 texte_ecart(ecart) + " m, plus de " + seuil + " de l etendue " + etendue_texte +
                 " m de la section) ; ecrire " + texte_reel_d(c.ecrite);
    } else {
      message += texte_lue(c.lue) + " calcule en simple precision : connu a " + texte_ecart(ecart) +
                 " m pres (plus de " + seuil + " de l etendue " + etendue_texte +
                 " m de la section) ; ecrire les reels avec D";
    }
    if (refus) {
      KVO_ERREUR_COMMANDE(message, erreur);
    } else {
      KVO_MESSAGE_AVERTISSEMENT(message);
    }
  }
}

void noter_etendue_section(std::string_view nom, const EtendueSection& etendue) {
  etat().etendues[std::string(text::trim_right(nom))] = etendue;
}

std::optional<EtendueSection> etendue_section(std::string_view nom) {
  const auto& etendues = etat().etendues;
  const auto it = etendues.find(text::trim_right(nom));
  if (it == etendues.end()) return std::nullopt;
  return it->second;
}

void avertir_effort_simple_precision(std::string_view objet, const NombreLu& nombre, double ecart_relatif) {
  std::string message = " ";
  message += text::trim(objet);
  message += " : " + nombre.mot + " = ";
  if (std::isfinite(nombre.ecrite)) {
    message += texte_reel(nombre.ecrite) + " lu en simple precision : " + texte_lue(nombre.lue);
  } else {
    message += texte_lue(nombre.lue) + " calcule en simple precision";
  }
  message += " (l effort porte a la section change de " + texte_ecart(ecart_relatif) +
             " de sa valeur, plus de 1E-05) ; ecrire " +
             (std::isfinite(nombre.ecrite) ? texte_reel_d(nombre.ecrite) : std::string("les reels avec D"));
  KVO_MESSAGE_AVERTISSEMENT(message);
}

std::string texte_reel(double valeur) { return chiffres_significatifs(valeur, 15); }

std::string texte_reel_d(double valeur) {
  std::string t = texte_reel(valeur);
  const std::size_t e = t.find('E');
  if (e != std::string::npos) {
    t[e] = 'D';
    return t;
  }
  return t + "D0";
}

}  // namespace kvo
