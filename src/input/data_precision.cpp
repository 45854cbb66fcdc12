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

#include "core/channel.h"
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
  // The expressions evaluated to one value and not yet read, in their order
  // (a phrase is evaluated before its numbers are read): text and value.
  std::deque<std::pair<std::string, double>> expressions;
  // The efforts' warnings said: object, word and value.
  std::set<std::tuple<std::string, std::string, double>> efforts_dits;
  // The number of the section's last point, while its numbers are noted.
  std::function<std::int32_t()> compteur_points;
  // The efforts' warnings of the set being read: its name (empty: none
  // open), their count and the largest.
  std::string jeu_recueilli;
  Recueil recueil;
  // A refusal said in the set being read, whose reading goes on.
  bool refus_du_jeu = false;
  // The run reads on after a refusal only to weigh; the refusals said.
  bool pesee_seule = false;
  std::int32_t refus = 0;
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
  bool selon_y = true;    // the coordinate named is a y
  bool par_autre = false;  // the coordinate named is the other point's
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
      // The coordinate named is the one of the two points that single
      // precision moved most (this point's first where they tie).
      const std::array<double, 4> moves{std::fabs(p.dy) + p.by, std::fabs(p.dz) + p.bz, std::fabs(q.dy) + q.by,
                                        std::fabs(q.dz) + q.bz};
      const std::size_t k = static_cast<std::size_t>(std::max_element(moves.begin(), moves.end()) - moves.begin());
      pire = Pire{fraction, ecart, longueur, j, p.by + q.by + p.bz + q.bz == 0.0, k % 2 == 0, k >= 2};
    }
  }
  return pire;
}

// Says a precision refusal: the block's command error, or, while the run
// only weighs, the same line without the errors' header (said already)
// and without stopping the block.
void dire_refus(const std::string& message, bool& erreur) {
  ++etat().refus;
  if (!etat().pesee_seule) {
    KVO_ERREUR_COMMANDE(message, erreur);
    return;
  }
  bool dit = true;
  KVO_ERREUR_COMMANDE(message, dit);
}

}  // namespace

void commencer_pesee_seule() { etat().pesee_seule = true; }
bool pesee_seule() { return etat().pesee_seule; }
std::int32_t refus_de_precision() { return etat().refus; }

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
  e.dernier.coordonnee = coordonnee;
  if (e.releve_ouvert && e.compteur_points) e.dernier.points = e.compteur_points();
  // A number that an expression evaluated is named by it; the expressions
  // before it were not numbers read.
  const auto trouvee = std::find_if(e.expressions.begin(), e.expressions.end(),
                                    [lue](const auto& x) { return x.second == lue; });
  if (trouvee != e.expressions.end()) {
    e.dernier.expression = std::move(trouvee->first);
    e.expressions.erase(e.expressions.begin(), trouvee + 1);
  }
  if (e.releve_ouvert) e.coordonnees.push_back(e.dernier);
}

void noter_expression(std::string_view texte, double valeur) {
  auto& expressions = etat().expressions;
  // Those of a phrase are read before the next phrase is evaluated: a few
  // are enough.
  if (expressions.size() >= 64) expressions.pop_front();
  expressions.emplace_back(std::string(texte), valeur);
}

const NombreLu& dernier_nombre_lu() { return etat().dernier; }

void ouvrir_releve_coordonnees(std::function<std::int32_t()> compteur_points) {
  PrecisionState& e = etat();
  e.releve_ouvert = true;
  e.coordonnees.clear();
  e.compteur_points = std::move(compteur_points);
}

std::vector<NombreLu> fermer_releve_coordonnees() {
  PrecisionState& e = etat();
  e.releve_ouvert = false;
  e.compteur_points = nullptr;
  return std::exchange(e.coordonnees, {});
}

double ecart_simple_precision(const NombreLu& nombre) {
  if (!nombre.simple) return 0.0;
  if (std::isfinite(nombre.ecrite)) return std::fabs(nombre.lue - nombre.ecrite);
  return demi_pas_simple_precision(nombre.lue);
}

void controler_coordonnees_section(std::string_view nom, const std::vector<NombreLu>& coordonnees, bool& erreur) {
  const std::vector<PointEcrit> points = points_ecrits(coordonnees);
  // One message per word and value: a coordinate repeated from point to
  // point is said once, by its worst length.
  struct Dit {
    const NombreLu* nombre;
    Pire pire;
    std::size_t autre;  // the point the length runs to
  };
  std::map<std::pair<std::string, double>, Dit> dits;
  std::vector<std::pair<std::string, double>> ordre;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i].deplace()) continue;
    const Pire pire = pire_longueur(points, i);
    if (!(pire.fraction > kEcartAvertissement)) continue;
    // The coordinate named: the one single precision moved most, of this
    // point or of the other end of the length.
    const PointEcrit& p = points[pire.par_autre ? pire.autre : i];
    const std::size_t autre = pire.par_autre ? i : pire.autre;
    const NombreLu* c = pire.selon_y ? p.y : p.z;
    const std::pair<std::string, double> cle{c->mot, std::isfinite(c->ecrite) ? c->ecrite : c->lue};
    const auto [it, nouveau] = dits.try_emplace(cle, Dit{c, pire, autre});
    if (nouveau) {
      ordre.push_back(cle);
    } else if (pire.fraction > it->second.pire.fraction) {
      it->second = Dit{c, pire, autre};
    }
  }
  // Every coordinate whose rounding changes a length past the bound along
  // its axis is named in the same run, not only the one moved most of the
  // two ends: a point named alone and written with D would leave the other
  // end's rounding to the next run. A rounding that moves both ends alike
  // changes no length and names neither.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PointEcrit& p = points[i];
    if (!p.deplace()) continue;
    for (const bool selon_y : {true, false}) {
      const NombreLu* c = selon_y ? p.y : p.z;
      if ((selon_y ? std::fabs(p.dy) + p.by : std::fabs(p.dz) + p.bz) == 0.0) continue;
      const std::pair<std::string, double> cle{c->mot, std::isfinite(c->ecrite) ? c->ecrite : c->lue};
      if (dits.count(cle) != 0) continue;
      Pire selon_l_axe;
      for (std::size_t j = 0; j < points.size(); ++j) {
        if (j == i) continue;
        const PointEcrit& q = points[j];
        const double longueur = std::hypot(q.ye - p.ye, q.ze - p.ze);
        const double ecart = selon_y ? std::fabs(p.dy - q.dy) + p.by + q.by : std::fabs(p.dz - q.dz) + p.bz + q.bz;
        if (!(longueur > 0.0) || !(ecart / longueur > selon_l_axe.fraction)) continue;
        const bool connu = (selon_y ? p.by + q.by : p.bz + q.bz) == 0.0;
        selon_l_axe = Pire{ecart / longueur, ecart, longueur, j, connu, selon_y, false};
      }
      if (!(selon_l_axe.fraction > kEcartAvertissement)) continue;
      dits.emplace(cle, Dit{c, selon_l_axe, selon_l_axe.autre});
      ordre.push_back(cle);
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
    const PointEcrit& autre = points[d.autre];
    std::string message = " Section " + nom_section(nom) + ", attribut " + nombre_nomme(c) + " (ecart " +
                          texte_ecart(pire.ecart) + " m, " + texte_ecart(pire.fraction) + " de la longueur " +
                          chiffres_significatifs(pire.longueur, 5) + " m jusqu au point " + autre.y->mot + " " +
                          texte_reel(autre.ye) + " " + autre.z->mot + " " + texte_reel(autre.ze) + ", plus de " +
                          (refus ? "1E-03" : "1E-05") + ") ; ecrire " + remede(c);
    if (refus) {
      dire_refus(message, erreur);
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


void controler_effort_porte(const std::vector<NombreLu>& nombres, const std::vector<std::string>& objets,
                            const Porteur& porter, double etendue, bool& erreur,
                            const std::vector<std::optional<NombreLu>>& nommes, const MotsDePlace& mots_section,
                            const PeseeEffort& pesee) {
  // The numbers as written (or as far as single precision may put them).
  std::vector<double> ecrits(nombres.size());
  std::vector<double> lus(nombres.size());
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    const NombreLu& n = nombres[i];
    lus[i] = n.lue;
    ecrits[i] = !n.simple ? n.lue : std::isfinite(n.ecrite) ? n.ecrite : n.lue + ecart_simple_precision(n);
  }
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
  const EffortPorte ecrit = porter(ecrits);
  const double ecart = grandeur(difference(porter(lus), ecrit));
  const double taille = std::max(grandeur(ecrit), pesee.plancher);
  // After a refusal the run computes nothing: a set's effort is not
  // solicited on the study as written, where a run that went on names each
  // rounding of the effort's own numbers (its components, its set's frame)
  // that turns its verdict or moves its plane, however small. Each of them
  // that single precision changed is named then, with its own change.
  const bool sans_calcul = !etat().jeu_recueilli.empty() && (etat().pesee_seule || etat().refus > 0);
  const bool au_dela = ecart > kEcartAvertissement * taille;
  if (!au_dela && !sans_calcul) return;
  // A refusal within a set is said now, the set read on and refused once
  // read; elsewhere it is the block's command error at once.
  const auto refuser = [&](const std::string& message) {
    if (etat().jeu_recueilli.empty()) {
      dire_refus(message, erreur);
      return;
    }
    ++etat().refus;
    bool dit = etat().refus_du_jeu || erreur || etat().pesee_seule;
    KVO_ERREUR_COMMANDE(message, dit);
    etat().refus_du_jeu = true;
  };
  // Each rounding alone, the others as written: a number of the effort or
  // of its frame read alone, or a word of the section moving the section's
  // place alone by its own rounding (the place's number it moves taken for
  // it). Every one that moves the effort past the bound alone is named,
  // at once; where none does, the one that moves it most.
  struct Candidat {
    NombreLu nombre;
    std::string objet;
    double ecart = 0.0;
    bool propre = false;  // a number of the effort or of its frame, not a word of the section
  };
  std::vector<Candidat> candidats;
  const std::vector<MotDePlace>& mots = mots_section.liste();
  std::vector<bool> place(nombres.size(), false);
  for (const MotDePlace& m : mots)
    if (m.place < place.size()) place[m.place] = true;
  bool connu = true;
  Candidat pire{{}, {}, -1.0};
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    if (!nombres[i].simple) continue;
    connu = connu && std::isfinite(nombres[i].ecrite);
    std::vector<double> v = ecrits;
    v[i] = lus[i];
    const double d = grandeur(difference(porter(v), ecrit));
    const NombreLu& nombre = i < nommes.size() && nommes[i] ? *nommes[i] : nombres[i];
    Candidat c{nombre, std::string(text::trim(i < objets.size() ? objets[i] : std::string())), d, !place[i]};
    if (d > pire.ecart) pire = c;
    if (!place[i]) candidats.push_back(std::move(c));
  }
  for (const MotDePlace& m : mots) {
    if (m.place >= nombres.size() || !m.mot.simple || !std::isfinite(m.mot.ecrite)) continue;
    std::vector<double> v = ecrits;
    v[m.place] += m.mot.lue - m.mot.ecrite;
    candidats.push_back({m.mot, std::string(text::trim(m.place < objets.size() ? objets[m.place] : std::string())),
                         grandeur(difference(porter(v), ecrit))});
  }
  if (pire.ecart < 0.0) return;
  // The numbers of the effort named after a refusal, each once per object,
  // word and value, after those that pass the bound: their own change, and
  // the verdict the run did not compare.
  const auto dire_sans_calcul = [&] {
    if (!sans_calcul) return;
    for (const Candidat& c : candidats) {
      if (!c.propre || !(c.ecart > 0.0)) continue;
      if (!etat().efforts_dits.emplace(c.objet, c.nombre.mot, c.nombre.lue).second) continue;
      const std::string message = " " + c.objet + " : " + nombre_nomme(c.nombre) +
                                  " (l effort porte a la section change de " +
                                  texte_ecart(taille > 0.0 ? c.ecart / taille : 1.0) +
                                  " de sa valeur, verdict non compare a la section ecrite apres le refus) ; ecrire " +
                                  remede(c.nombre);
      if (!etat().recueil.compter(c.ecart / std::max(taille, std::numeric_limits<double>::min()), message, message))
        continue;
      KVO_MESSAGE_AVERTISSEMENT(message);
      queue_note_warning("ATTENTION :" + message);
    }
  };
  if (!au_dela) {
    dire_sans_calcul();
    return;
  }
  std::vector<Candidat> nommes_ici;
  for (const Candidat& c : candidats)
    if (c.ecart > kEcartAvertissement * taille) nommes_ici.push_back(c);
  if (nommes_ici.empty()) nommes_ici.push_back(pire);
  const double fraction = taille > 0.0 ? ecart / taille : 1.0;
  const bool refus_total = pesee.refus && connu && fraction > kEcartRefus;
  const auto fraction_de = [&](const Candidat& c) {
    return nommes_ici.size() == 1 || !(taille > 0.0) ? fraction : c.ecart / taille;
  };
  // Past the refusal, the words whose own rounding passes it are refused
  // (the one that moves it most where none does alone).
  std::size_t refuses = 0;
  for (const Candidat& c : nommes_ici) refuses += refus_total && fraction_de(c) > kEcartRefus ? 1 : 0;
  // Many words of one object (the coordinates of a section): the general
  // remedy, with their count and the largest change.
  std::map<std::string, std::vector<const Candidat*>> par_objet;
  for (const Candidat& c : nommes_ici) {
    if (!c.nombre.coordonnee) continue;
    std::vector<const Candidat*>& liste = par_objet[c.objet];
    // Each word and value once.
    const bool vu = std::any_of(liste.begin(), liste.end(), [&](const Candidat* d) {
      return d->nombre.mot == c.nombre.mot && d->nombre.lue == c.nombre.lue;
    });
    if (!vu) liste.push_back(&c);
  }
  std::set<std::string> objets_groupes;
  for (const auto& [objet, liste] : par_objet)
    if (liste.size() > kMotsNommesUnAUn) objets_groupes.insert(objet);
  const auto groupe = [&](const Candidat& c) { return c.nombre.coordonnee && objets_groupes.count(c.objet) != 0; };
  // Where no word passes the refusal alone, the first said carries it,
  // with the whole effort's change (its object's line for grouped
  // coordinates).
  const Candidat* par_le_total = nullptr;
  if (refus_total && refuses == 0)
    for (const Candidat& c : nommes_ici)
      if (!groupe(c)) {
        par_le_total = &c;
        break;
      }
  for (const auto& [objet, liste] : par_objet) {
    if (liste.size() <= kMotsNommesUnAUn) continue;
    double plus = 0.0;
    for (const Candidat* c : liste) plus = std::max(plus, fraction_de(*c));
    if (refus_total && refuses == 0 && par_le_total == nullptr) plus = std::max(plus, fraction);
    const bool refus = refus_total && plus > kEcartRefus;
    if (!etat().efforts_dits.emplace(objet, "", static_cast<double>(liste.size())).second && !refus) continue;
    const std::string message = " " + objet + " : " + std::to_string(liste.size()) +
                                " coordonnees lues en simple precision (l effort porte a la section change de " +
                                texte_ecart(plus) + " de sa valeur, plus de " + (refus ? "1E-03" : "1E-05") +
                                ") ; ecrire les coordonnees avec D";
    if (refus) {
      refuser(message);
      continue;
    }
    KVO_MESSAGE_AVERTISSEMENT(message);
    queue_note_warning("ATTENTION :" + message);
  }
  for (const Candidat& c : nommes_ici) {
    if (groupe(c)) continue;
    const bool de_l_effort = !c.nombre.coordonnee;
    const bool refus = refus_total && (fraction_de(c) > kEcartRefus || &c == par_le_total);
    const double f = &c == par_le_total ? fraction : fraction_de(c);
    if (!etat().efforts_dits.emplace(c.objet, c.nombre.mot, c.nombre.lue).second && !refus) continue;
    const std::string message = " " + c.objet + " : " + nombre_nomme(c.nombre) +
                                " (l effort porte a la section change de " + texte_ecart(f) +
                                " de sa valeur, plus de " + (refus ? "1E-03" : "1E-05") + ") ; ecrire " +
                                remede(c.nombre);
    if (refus) {
      refuser(message);
      continue;
    }
    // The components of a set's efforts: the first said in full, the
    // others in the error file, counted for the set's line.
    if (de_l_effort && !etat().jeu_recueilli.empty() && !etat().recueil.compter(f, message, message)) continue;
    KVO_MESSAGE_AVERTISSEMENT(message);
    queue_note_warning("ATTENTION :" + message);
  }
  dire_sans_calcul();
}

bool Recueil::compter(double taille, const std::string& message, std::string_view mots, std::string_view titre,
                      std::string_view remede) {
  ++nombre_;
  if (taille > pire_) {
    pire_ = taille;
    pire_message_ = std::string(mots);
    pire_titre_ = std::string(titre);
    remede_ = std::string(remede);
  }
  if (nombre_ == 1) return true;
  error_file().list({"     - ATTENTION :", message});
  return false;
}

void ouvrir_recueil_efforts(std::string_view nom_jeu) {
  etat().recueil = Recueil{};
  etat().jeu_recueilli = std::string(text::trim(nom_jeu));
  etat().refus_du_jeu = false;
}

bool fermer_recueil_efforts() {
  const Recueil r = std::exchange(etat().recueil, Recueil{});
  const std::string jeu = std::exchange(etat().jeu_recueilli, std::string());
  const bool refus = std::exchange(etat().refus_du_jeu, false);
  if (r.nombre() < 2) return refus;
  const std::string message = " " + std::to_string(r.nombre()) + " composantes d efforts de " + jeu +
                              " lues en simple precision, au plus :" + r.pire_message() +
                              " (chacune dans le fichier d erreurs)";
  KVO_MESSAGE_AVERTISSEMENT(message);
  queue_note_warning("ATTENTION :" + message);
  return refus;
}

bool effort_porte_change(const std::vector<NombreLu>& nombres, const Porteur& porter, double etendue) {
  std::vector<double> lus(nombres.size());
  std::vector<double> ecrits(nombres.size());
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    const NombreLu& n = nombres[i];
    lus[i] = n.lue;
    ecrits[i] = n.valeur_ecrite();
  }
  if (lus == ecrits) return false;
  const EffortPorte lu = porter(lus);
  const EffortPorte ecrit = porter(ecrits);
  double ecart = 0.0;
  double taille = 0.0;
  for (std::size_t i = 0; i < lu.forces.size() && i < ecrit.forces.size(); ++i) {
    ecart = std::max(ecart, std::fabs(lu.forces[i] - ecrit.forces[i]) * etendue);
    taille = std::max(taille, std::fabs(ecrit.forces[i]) * etendue);
  }
  for (std::size_t i = 0; i < lu.moments.size() && i < ecrit.moments.size(); ++i) {
    ecart = std::max(ecart, std::fabs(lu.moments[i] - ecrit.moments[i]));
    taille = std::max(taille, std::fabs(ecrit.moments[i]));
  }
  return ecart > static_cast<double>(std::numeric_limits<float>::epsilon()) * taille;
}

std::string texte_reel(double valeur) {
  const double grandeur = std::fabs(valeur);
  if (!std::isfinite(valeur) || valeur == 0.0 || grandeur < 1.0e-4 || grandeur >= 1.0e15)
    return chiffres_significatifs(valeur, 15);
  // Fixed point with 15 significant digits, as the data hold them, less
  // the trailing zeros of its decimals.
  const int chiffres = static_cast<int>(std::floor(std::log10(grandeur))) + 1;
  std::string t(text::trim(fmt::edit_f(valeur, 0, std::max(0, 15 - chiffres))));
  if (t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  if (t.rfind("-.", 0) == 0) t.insert(1, "0");
  if (t.rfind(".", 0) == 0) t.insert(0, "0");
  return t;
}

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
