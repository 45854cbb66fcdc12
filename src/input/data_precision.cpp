#include "input/data_precision.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <deque>
#include <map>
#include <set>
#include <tuple>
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
  // The expressions evaluated to one value and not yet read, in their order
  // (a phrase is evaluated before its numbers are read): text and value.
  std::deque<std::pair<std::string, double>> expressions;
  // The efforts' warnings said: object, word and value.
  std::set<std::tuple<std::string, std::string, double>> efforts_dits;
  // Each section's coordinates that single precision changed.
  std::map<std::string, std::vector<CoordonneeEcrite>, std::less<>> ecrites;
};

PrecisionState& etat() {
  static PrecisionState instance;
  return instance;
}

void reinitialiser() { etat() = PrecisionState(); }

const bool data_precision_registered = register_run_context("data_precision", &reinitialiser);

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

// The number as the messages name it: "Y = 9999.85 lu en simple precision :
// 9999.84961", or "Y = (Y0-0.15) calcule en simple precision : 99999.8516
// pour 99999.85".
std::string nombre_nomme(const NombreLu& c) {
  std::string t = c.mot + " = ";
  if (!c.expression.empty()) {
    t += c.expression + " calcule en simple precision : " + texte_lue(c.lue);
    if (std::isfinite(c.ecrite)) t += " pour " + texte_reel(c.ecrite);
    return t;
  }
  if (std::isfinite(c.ecrite)) return t + texte_reel(c.ecrite) + " lu en simple precision : " + texte_lue(c.lue);
  return t + texte_lue(c.lue) + " calcule en simple precision";
}

// The remedy: the value written with D, or every real of the expression.
std::string remede(const NombreLu& c) {
  if (c.expression.empty() && std::isfinite(c.ecrite)) return texte_reel_d(c.ecrite);
  return "les reels avec D";
}

// A point written: its coordinates as written, what single precision moved
// them by, and, where the written value is not known, the most it may have.
struct PointEcrit {
  const NombreLu* y = nullptr;
  const NombreLu* z = nullptr;
  double ye = 0.0, ze = 0.0;  // as written (as read when not known)
  double dy = 0.0, dz = 0.0;  // read less written
  double by = 0.0, bz = 0.0;  // bound of a move not known
  bool deplace() const { return dy != 0.0 || dz != 0.0 || by != 0.0 || bz != 0.0; }
};

void poser(const NombreLu& c, const NombreLu*& n, double& e, double& d, double& b) {
  n = &c;
  const bool connue = std::isfinite(c.ecrite);
  e = connue ? c.ecrite : c.lue;
  d = c.simple && connue ? c.lue - c.ecrite : 0.0;
  b = c.simple && !connue ? ecart_simple_precision(c) : 0.0;
}

// The points of the coordinates read: a word Y... and the word Z... of the
// same ending (Y and Z, Y_CE and Z_CE, Y_OR and Z_OR) make one point.
std::vector<PointEcrit> points_ecrits(const std::vector<NombreLu>& coordonnees) {
  std::vector<PointEcrit> points;
  std::map<std::string, PointEcrit> en_cours;
  for (const NombreLu& c : coordonnees) {
    if (c.mot.empty()) continue;
    const char axe = static_cast<char>(std::toupper(static_cast<unsigned char>(c.mot[0])));
    if (axe != 'Y' && axe != 'Z') continue;
    PointEcrit& p = en_cours[c.mot.substr(1)];
    if (axe == 'Y') {
      poser(c, p.y, p.ye, p.dy, p.by);
    } else {
      poser(c, p.z, p.ze, p.dz, p.bz);
    }
    if (p.y != nullptr && p.z != nullptr) {
      points.push_back(p);
      p = PointEcrit{};
    }
  }
  return points;
}

// What single precision did to the lengths from one moved point: the other
// point whose distance changed most against itself.
struct Pire {
  double fraction = 0.0;
  double ecart = 0.0;     // the change of the vector between the points (m)
  double longueur = 0.0;  // the length between them as written (m)
  std::size_t autre = 0;
  bool connu = true;      // no move that is only bounded
  bool selon_y = true;    // the change lies mostly along y
};

Pire pire_longueur(const std::vector<PointEcrit>& points, std::size_t i) {
  const PointEcrit& p = points[i];
  Pire pire;
  for (std::size_t j = 0; j < points.size(); ++j) {
    if (j == i) continue;
    const PointEcrit& q = points[j];
    const double longueur = std::hypot(q.ye - p.ye, q.ze - p.ze);
    if (!(longueur > 0.0)) continue;
    const double cy = std::fabs(p.dy - q.dy) + p.by + q.by;
    const double cz = std::fabs(p.dz - q.dz) + p.bz + q.bz;
    const double ecart = std::hypot(cy, cz);
    const double fraction = ecart / longueur;
    if (fraction > pire.fraction) {
      pire = Pire{fraction, ecart, longueur, j, p.by + q.by + p.bz + q.bz == 0.0, cy >= cz};
    }
  }
  return pire;
}

}  // namespace

double demi_pas_simple_precision(double valeur) {
  if (valeur == 0.0 || !std::isfinite(valeur)) return 0.0;
  // |valeur| in [2^(e-1), 2^e): single-precision numbers there are 2^(e-24)
  // apart, and the nearest one is at most half that away.
  int e = 0;
  (void)std::frexp(valeur, &e);
  return std::ldexp(1.0, e - 25);
}

double valeur_ecrite_terme() {
  const ReaderState& r = reader();
  if (r.AND_VAR_TYPE == TYPE_ENTIER) return static_cast<double>(r.AND_VAR_ENTIER);
  // A double computed from single-precision terms carries its value on the
  // terms as written; one written, or computed from doubles, carries none.
  if (r.AND_VAR_TYPE == TYPE_REEL_D)
    return std::isfinite(r.AND_VAR_REEL_ECRIT) ? r.AND_VAR_REEL_ECRIT : r.AND_VAR_REEL_D;
  return std::isfinite(r.AND_VAR_REEL_ECRIT) ? r.AND_VAR_REEL_ECRIT : std::numeric_limits<double>::quiet_NaN();
}

void noter_nombre_lu(std::string_view mot, double lue, double ecrite, bool simple, bool coordonnee) {
  PrecisionState& e = etat();
  simple = simple || (std::isfinite(ecrite) && ecrite != lue);
  e.dernier = NombreLu{std::string(text::trim(mot)), lue, ecrite, simple, {}};
  // A number that an expression evaluated is named by it; the expressions
  // before it were not numbers read.
  const auto trouvee = std::find_if(e.expressions.begin(), e.expressions.end(),
                                    [lue](const auto& x) { return x.second == lue; });
  if (trouvee != e.expressions.end()) {
    e.dernier.expression = std::move(trouvee->first);
    e.expressions.erase(e.expressions.begin(), trouvee + 1);
  }
  if (coordonnee && e.releve_ouvert) e.coordonnees.push_back(e.dernier);
}

void noter_expression(std::string_view texte, double valeur) {
  auto& expressions = etat().expressions;
  // Those of a phrase are read before the next phrase is evaluated: a few
  // are enough.
  if (expressions.size() >= 64) expressions.pop_front();
  expressions.emplace_back(std::string(texte), valeur);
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
  return demi_pas_simple_precision(nombre.lue);
}

void controler_coordonnees_section(std::string_view nom, const std::vector<NombreLu>& coordonnees, bool& erreur) {
  noter_coordonnees_ecrites(nom, coordonnees);
  const std::vector<PointEcrit> points = points_ecrits(coordonnees);
  // One message per word and value: a coordinate repeated from point to
  // point is said once, by its worst length.
  struct Dit {
    const NombreLu* nombre;
    Pire pire;
  };
  std::map<std::pair<std::string, double>, Dit> dits;
  std::vector<std::pair<std::string, double>> ordre;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i].deplace()) continue;
    const Pire pire = pire_longueur(points, i);
    if (!(pire.fraction > kEcartAvertissement)) continue;
    const PointEcrit& p = points[i];
    // The coordinate named: the one moved along the change, else the other.
    const bool y_deplace = p.dy != 0.0 || p.by != 0.0;
    const bool z_deplace = p.dz != 0.0 || p.bz != 0.0;
    const NombreLu* c = (pire.selon_y ? y_deplace || !z_deplace : !z_deplace) ? p.y : p.z;
    const std::pair<std::string, double> cle{c->mot, std::isfinite(c->ecrite) ? c->ecrite : c->lue};
    const auto [it, nouveau] = dits.try_emplace(cle, Dit{c, pire});
    if (nouveau) {
      ordre.push_back(cle);
    } else if (pire.fraction > it->second.pire.fraction) {
      it->second = Dit{c, pire};
    }
  }
  // The notes say each word once, by its worst value, with the count of
  // the others.
  struct PourLaNote {
    std::string message;
    double fraction = -1.0;
    int autres = -1;
  };
  std::map<std::string, PourLaNote> note;
  std::vector<std::string> mots;
  for (const auto& cle : ordre) {
    const Dit& d = dits.at(cle);
    const NombreLu& c = *d.nombre;
    const Pire& pire = d.pire;
    const bool refus = pire.connu && pire.fraction > kEcartRefus;
    const PointEcrit& autre = points[pire.autre];
    std::string message = " Section " + nom_section(nom) + ", attribut " + nombre_nomme(c) + " (ecart " +
                          texte_ecart(pire.ecart) + " m, " + texte_ecart(pire.fraction) + " de la longueur " +
                          chiffres_significatifs(pire.longueur, 5) + " m jusqu au point " + autre.y->mot + " " +
                          texte_reel(autre.ye) + " " + autre.z->mot + " " + texte_reel(autre.ze) + ", plus de " +
                          (refus ? "1E-03" : "1E-05") + ") ; ecrire " + remede(c);
    if (refus) {
      KVO_ERREUR_COMMANDE(message, erreur);
      continue;
    }
    KVO_MESSAGE_AVERTISSEMENT(message);
    const auto [it, nouveau] = note.try_emplace(c.mot);
    if (nouveau) mots.push_back(c.mot);
    PourLaNote& n = it->second;
    ++n.autres;
    if (pire.fraction > n.fraction) {
      n.fraction = pire.fraction;
      n.message = std::move(message);
    }
  }
  for (const std::string& mot : mots) {
    const PourLaNote& n = note.at(mot);
    std::string texte = "ATTENTION :" + n.message;
    if (n.autres > 0)
      texte += " (et " + std::to_string(n.autres) + (n.autres > 1 ? " autres valeurs de " : " autre valeur de ") +
               mot + ")";
    queue_note_warning(texte);
  }
}

namespace {

// Two printed figures that read as the same number: a value printed fixed
// where it reads back exactly and in exponent form otherwise ("0.0015" and
// "0.15000E-02") is one figure, not a change.
bool meme_nombre_imprime(const std::string& a, const std::string& b) {
  const auto lire = [](std::string t, double& v) {
    for (char& ch : t)
      if (ch == 'D' || ch == 'd') ch = 'E';
    char* fin = nullptr;
    v = std::strtod(t.c_str(), &fin);
    return fin != t.c_str() && *fin == '\0' && std::isfinite(v);
  };
  double va = 0.0, vb = 0.0;
  return lire(a, va) && lire(b, vb) && va == vb;
}

}  // namespace

void noter_coordonnees_ecrites(std::string_view nom, const std::vector<NombreLu>& coordonnees) {
  std::vector<CoordonneeEcrite> changees;
  for (const NombreLu& c : coordonnees)
    if (c.simple && std::isfinite(c.ecrite) && c.ecrite != c.lue) changees.push_back({c.mot, c.lue, c.ecrite});
  auto& ecrites = etat().ecrites;
  const std::string cle(text::trim_right(nom));
  if (changees.empty()) {
    ecrites.erase(cle);
  } else {
    ecrites[cle] = std::move(changees);
  }
}

const std::vector<CoordonneeEcrite>& coordonnees_ecrites(std::string_view nom) {
  static const std::vector<CoordonneeEcrite> aucune;
  const auto& ecrites = etat().ecrites;
  const auto it = ecrites.find(text::trim_right(nom));
  return it == ecrites.end() ? aucune : it->second;
}

double valeur_ecrite_coordonnee(const std::vector<CoordonneeEcrite>& ecrites, char axe, double lue) {
  if (lue == 0.0) return lue;
  const auto de_l_axe = [axe](const CoordonneeEcrite& c) {
    return !c.mot.empty() && std::toupper(static_cast<unsigned char>(c.mot[0])) == axe;
  };
  for (const CoordonneeEcrite& c : ecrites)
    if (de_l_axe(c) && c.lue == lue) return c.ecrite;
  for (const CoordonneeEcrite& c : ecrites)
    if (de_l_axe(c) && c.lue == -lue) return -c.ecrite;
  return lue;
}

std::string message_caracteristique(std::string_view objet, const CaracteristiqueImprimee& c,
                                    const std::vector<CoordonneeEcrite>& ecrites) {
  const std::string imprimee(text::trim(c.imprimee));
  const std::string sur_ecrites(text::trim(c.sur_ecrites));
  if (imprimee == sur_ecrites || meme_nombre_imprime(imprimee, sur_ecrites)) return {};
  std::string message = std::string(text::trim_right(objet)) + ", " + c.nom + " calcule en simple precision : " +
                        imprimee + " pour " + sur_ecrites + " sur les coordonnees ecrites ; ecrire les coordonnees avec D";
  if (!ecrites.empty())
    message += " (" + ecrites.front().mot + " = " + texte_reel(ecrites.front().ecrite) + " : " +
               texte_reel_d(ecrites.front().ecrite) + ")";
  return message;
}

std::vector<std::string> avertir_caracteristiques(std::string_view objet,
                                                  const std::vector<CaracteristiqueImprimee>& caracteristiques,
                                                  const std::vector<CoordonneeEcrite>& ecrites) {
  std::vector<std::string> pour_les_notes;
  for (const CaracteristiqueImprimee& c : caracteristiques) {
    const std::string message = message_caracteristique(objet, c, ecrites);
    if (message.empty()) continue;
    KVO_MESSAGE_AVERTISSEMENT(message);
    pour_les_notes.push_back("ATTENTION :" + message);
  }
  return pour_les_notes;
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

void controler_effort_porte(const std::vector<NombreLu>& nombres, const std::vector<std::string>& objets,
                            const Porteur& porter, double etendue) {
  // The effort carried with the numbers read, or with each one read alone
  // (lu_seul) and the others as written (or as far as single precision may
  // put them).
  const auto porte = [&](std::size_t lu_seul, bool tous_lus) {
    std::vector<double> v(nombres.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      const NombreLu& n = nombres[i];
      const double ecrite = std::isfinite(n.ecrite) ? n.ecrite : n.lue + ecart_simple_precision(n);
      v[i] = (tous_lus || i == lu_seul || !n.simple) ? n.lue : ecrite;
    }
    return porter(v);
  };
  const auto grandeur = [&](const EffortPorte& e) {
    double g = 0.0;
    for (double f : e.forces) g = std::max(g, std::fabs(f) * etendue);
    for (double m : e.moments) g = std::max(g, std::fabs(m));
    return g;
  };
  const auto difference = [](const EffortPorte& a, const EffortPorte& b) {
    EffortPorte d = a;
    for (std::size_t i = 0; i < d.forces.size() && i < b.forces.size(); ++i) d.forces[i] -= b.forces[i];
    for (std::size_t i = 0; i < d.moments.size() && i < b.moments.size(); ++i) d.moments[i] -= b.moments[i];
    return d;
  };
  const EffortPorte ecrit = porte(nombres.size(), false);
  const double ecart = grandeur(difference(porte(nombres.size(), true), ecrit));
  const double taille = grandeur(ecrit);
  if (!(ecart > kEcartAvertissement * taille)) return;
  std::size_t pire = nombres.size();
  double pire_ecart = -1.0;
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    if (!nombres[i].simple) continue;
    const double d = grandeur(difference(porte(i, false), ecrit));
    if (d > pire_ecart) {
      pire = i;
      pire_ecart = d;
    }
  }
  if (pire >= nombres.size()) return;
  const NombreLu& nombre = nombres[pire];
  const std::string objet(text::trim(pire < objets.size() ? objets[pire] : std::string()));
  if (!etat().efforts_dits.emplace(objet, nombre.mot, nombre.lue).second) return;
  const std::string message = " " + objet + " : " + nombre_nomme(nombre) + " (l effort porte a la section change de " +
                              texte_ecart(taille > 0.0 ? ecart / taille : 1.0) +
                              " de sa valeur, plus de 1E-05) ; ecrire " + remede(nombre);
  KVO_MESSAGE_AVERTISSEMENT(message);
  queue_note_warning("ATTENTION :" + message);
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
