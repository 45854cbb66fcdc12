#include "loadings/combinations.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/cable_records.h"
#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/format.h"
#include "core/text.h"
#include "input/data_bounds.h"
#include "loadings/effort_bounds.h"
#include "loadings/load_factors.h"
#include "loadings/loading_sets.h"

namespace kvo {

namespace {

// Messages of the raw queries; the case number follows.
constexpr std::string_view kNombreBruts =
    "Kvo_Get_Nb_efforts_etat_limite_sollicitations : Cas impossible ";
constexpr std::string_view kCopiesBruts =
    "Kvo_Get_efforts_etats_limites_sollicitations : Cas impossible ";

// Entry i of the set, checked: no set is case 1, a number above the entries
// case 2 (a number below 1 stops in the container).
KVO_EFFORTS_ETAT_LIMITE& entree_verifiee(std::string_view nom_section,
                                         std::string_view nom_sollicitations, std::int32_t i,
                                         std::string_view message) {
  const std::string prefixe(message);
  KVO_SOLLICITATIONS& s = sollicitations_existantes(nom_section, nom_sollicitations, prefixe + "1");
  KVO_ASSERT(i <= VECTOR_NOMBRE(s.m_Les_efforts_etat_limite), prefixe + "2");
  return entree_sollicitations(s, i);
}

// Walks, in place and in order, the efforts of the entry of the type and
// phase.
template <class Visit>
void pour_chaque_effort(KVO_EFFORTS_ETAT_LIMITE& entree, std::string_view type, std::int32_t phase,
                        Visit&& visit) {
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(entree.m_les_efforts); ++k) {
    KVO_EFFORT& effort = KVO_PT_EFFORT(VECTOR_POINTER(entree.m_les_efforts, k));
    if (text::same(effort.m_le_type_effort, type) && effort.m_le_numero_phase == phase)
      visit(effort);
  }
}

// A new tension list under the name: the effort's tensions in order, each
// tension times the factor, cable, point and rho kept.
UEF_VECTOR tensions_ponderees(const KVO_EFFORT& effort, std::string_view nom, double facteur) {
  UEF_VECTOR tensions;
  VECTOR_CREER(tensions, nom, KVO_TENSION{});
  for (std::int32_t k = 1; k <= VECTOR_NOMBRE(effort.m_les_tensions); ++k) {
    KVO_TENSION tension = KVO_CP_TENSION(*VECTOR_COPIER(effort.m_les_tensions, k));
    tension.m_la_tension *= facteur;
    VECTOR_AJOUTER(tensions, tension);
  }
  return tensions;
}

// The labels of an entry and the tail of its titles.
struct Labels {
  std::string situation;
  std::string etat_limite;
  std::string queue;
};

Labels labels_entree(std::string_view nom_section, std::string_view nom_sollicitations,
                     std::int32_t i) {
  Labels labels;
  KVO_GET_SITUATION_SOLLICITATIONS(nom_section, nom_sollicitations, i, labels.situation,
                                   labels.etat_limite);
  labels.queue = queue_titre(labels.etat_limite, labels.situation);
  return labels;
}

// The raw efforts of one type: their copies for a list, their number only
// for a count.
struct Bruts {
  std::vector<KVO_EFFORT> efforts;
  std::int32_t nombre = 0;
};

// Whether a routine builds its list or only counts it.
enum class Mode { liste, compte };

Bruts lire_bruts(Mode mode, std::string_view nom_section, std::string_view nom_sollicitations,
                 std::int32_t i, std::string_view type, std::optional<std::int32_t> phase) {
  Bruts bruts;
  if (mode == Mode::liste) {
    bruts.efforts =
        KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS(nom_section, nom_sollicitations, i, type, phase);
    bruts.nombre = static_cast<std::int32_t>(bruts.efforts.size());
  } else {
    bruts.nombre = KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS(nom_section, nom_sollicitations, i,
                                                                 type, phase);
  }
  return bruts;
}

// What a list holds: the given combined efforts first, then each effort of
// the first kind in each of its versions, combined with each effort of the
// second kind in each of its versions, or alone when the second has none.
struct Combinaison {
  std::int32_t nombre_donnes = 0;
  std::int32_t nombre_1 = 0;
  std::int32_t versions_1 = 1;
  std::int32_t nombre_2 = 0;
  std::int32_t versions_2 = 1;
};

// One effort of the list, indices from 0: the given effort `donne`, or
// effort j of the first kind in version a, with effort q of the second kind
// in version b when q is not negative.
struct Etape {
  std::int32_t donne = -1;
  std::int32_t j = 0;
  std::int32_t a = 0;
  std::int32_t q = -1;
  std::int32_t b = 0;
};

// The one enumeration of every list and count, the last index fastest.
template <class Visit>
void pour_chaque_etape(const Combinaison& c, Visit&& visit) {
  for (std::int32_t d = 0; d < c.nombre_donnes; ++d) visit(Etape{.donne = d});
  for (std::int32_t j = 0; j < c.nombre_1; ++j) {
    for (std::int32_t a = 0; a < c.versions_1; ++a) {
      if (c.nombre_2 == 0) {
        visit(Etape{.j = j, .a = a});
        continue;
      }
      for (std::int32_t q = 0; q < c.nombre_2; ++q)
        for (std::int32_t b = 0; b < c.versions_2; ++b)
          visit(Etape{.j = j, .a = a, .q = q, .b = b});
    }
  }
}

std::int32_t nombre_etapes(const Combinaison& c) {
  std::int32_t nombre = 0;
  pour_chaque_etape(c, [&](const Etape&) { ++nombre; });
  return nombre;
}

// One raw effort in one factor version.
struct Terme {
  const KVO_EFFORT& effort;
  const VersionsPonderation& versions;
  std::int32_t version;

  double facteur() const { return versions.ponderation[static_cast<std::size_t>(version)]; }
  std::string titre() const {
    return std::string(text::trim_right(effort.m_le_titre)) +
           std::string(text::trim_right(versions.suffixe[static_cast<std::size_t>(version)]));
  }
};

// N, My and Mz of the first term factored, plus those of the second when
// there is one, factored and added in this order: the arithmetic of every
// factored or combined effort.
std::array<double, 3> composantes_combinees(const Terme& premier, const Terme* second) {
  std::array<double, 3> c{premier.facteur() * premier.effort.m_le_n, premier.facteur() * premier.effort.m_le_my,
                          premier.facteur() * premier.effort.m_le_mz};
  if (second != nullptr) {
    c[0] = c[0] + second->facteur() * second->effort.m_le_n;
    c[1] = c[1] + second->facteur() * second->effort.m_le_my;
    c[2] = c[2] + second->facteur() * second->effort.m_le_mz;
  }
  return c;
}

// The terms of the effort of the first term, plus the second when there is
// one: each raw effort's own term times its factor, in this order; none
// where a raw effort has no term of its own (one not kept).
TermesEffort termes_combines(const Terme& premier, const Terme* second) {
  TermesEffort termes;
  for (const Terme* t : {&premier, second}) {
    if (t == nullptr) continue;
    const TermesEffort& propres = t->effort.m_les_termes;
    if (propres.nombre != 1) return {};
    termes.termes[static_cast<std::size_t>(termes.nombre++)] = {propres.termes[0].effort,
                                                                propres.termes[0].facteur * t->facteur()};
  }
  return termes;
}

// The titles of the terms joined by " + ".
std::string titre_combine(const Terme& premier, const Terme* second) {
  std::string titre = premier.titre();
  if (second != nullptr) titre += " + " + second->titre();
  return titre;
}

// The effort of the first term, plus the second when there is one: titles
// joined by " + " and followed by the tail, components factored and added
// in this order, the terms of both, the section of the first; no tension
// list.
KVO_EFFORT effort_combine(const Terme& premier, const std::optional<Terme>& second,
                          std::string_view type, std::string_view queue) {
  KVO_EFFORT e;
  const Terme* terme_2 = second ? &*second : nullptr;
  const std::array<double, 3> c = composantes_combinees(premier, terme_2);
  e.m_le_n = c[0];
  e.m_le_my = c[1];
  e.m_le_mz = c[2];
  e.m_les_termes = termes_combines(premier, terme_2);
  e.m_le_titre = text::fixed(titre_combine(premier, terme_2) + std::string(queue), LONGUEUR_TITRE_EFFORT);
  e.m_le_type_effort = text::fixed(type, LONGUEUR_NOM);
  e.m_nom_section = premier.effort.m_nom_section;
  return e;
}

// The factored efforts of one kind, read once for the list and its count.
struct Ponderes {
  Labels labels;
  Bruts bruts;
  VersionsPonderation versions;
  Combinaison combinaison;
};

Ponderes lire_ponderes(Mode mode, std::string_view nom_section, std::string_view nom_sollicitations,
                       std::int32_t i, std::string_view type, std::optional<std::int32_t> phase) {
  Ponderes p;
  p.labels = labels_entree(nom_section, nom_sollicitations, i);
  p.bruts = lire_bruts(mode, nom_section, nom_sollicitations, i, type, phase);
  p.versions = versions_ponderation(nom_section, nom_sollicitations, i, p.labels.etat_limite,
                                    p.labels.situation, type);
  p.combinaison = Combinaison{.nombre_1 = p.bruts.nombre, .versions_1 = p.versions.nombre};
  return p;
}

// The G+Q efforts, read once for the list and its count.
struct GQ {
  Labels labels;
  Bruts g, q, gq;
  VersionsPonderation versions_g, versions_q;
  Combinaison combinaison;
};

GQ lire_gq(Mode mode, std::string_view nom_section, std::string_view nom_sollicitations,
           std::int32_t i, std::optional<std::int32_t> phase) {
  GQ c;
  c.labels = labels_entree(nom_section, nom_sollicitations, i);
  c.g = lire_bruts(mode, nom_section, nom_sollicitations, i, "G", phase);
  c.q = lire_bruts(mode, nom_section, nom_sollicitations, i, "Q", phase);
  c.gq = lire_bruts(mode, nom_section, nom_sollicitations, i, "GQ", phase);
  c.versions_g = versions_ponderation(nom_section, nom_sollicitations, i, c.labels.etat_limite,
                                      c.labels.situation, "G");
  c.versions_q = versions_ponderation(nom_section, nom_sollicitations, i, c.labels.etat_limite,
                                      c.labels.situation, "Q");
  // Q efforts without G effort are left out (the entry's decoder warned).
  c.combinaison = Combinaison{.nombre_donnes = c.gq.nombre,
                              .nombre_1 = c.g.nombre,
                              .versions_1 = c.versions_g.nombre,
                              .nombre_2 = c.q.nombre,
                              .versions_2 = c.versions_q.nombre};
  KVO_ASSERT(c.gq.nombre + c.g.nombre > 0,
             mode == Mode::liste
                 ? "Kvo_Get_efforts_etat_limite_sollicitations_GQ : Cas impossible"
                 : "Kvo_Get_NB_efforts_etat_limite_sollicitations_GQ : Cas impossible");
  return c;
}

// The G+P efforts, read once for the list and its count. The first kind is
// G, or P when the entry has no G effort.
struct GP {
  Labels labels;
  Bruts g, p, gp;
  VersionsPonderation versions_g, versions_p;
  bool premier_g = true;
  Combinaison combinaison;
};

GP lire_gp(Mode mode, std::string_view nom_section, std::string_view nom_sollicitations,
           std::int32_t i, std::optional<std::int32_t> phase) {
  const bool liste = mode == Mode::liste;
  GP c;
  c.labels = labels_entree(nom_section, nom_sollicitations, i);
  c.g = lire_bruts(mode, nom_section, nom_sollicitations, i, "G", phase);
  c.p = lire_bruts(mode, nom_section, nom_sollicitations, i, "P", phase);
  c.gp = lire_bruts(mode, nom_section, nom_sollicitations, i, "GP", phase);
  KVO_ASSERT(c.gp.nombre > 0 || c.p.nombre > 0 || c.g.nombre > 0,
             liste ? " Kvo_Get_efforts_etat_limite_sollicitations_GP : cas impossible 1"
                   : " Kvo_Get_Nb_efforts_etat_limite_sollicitations_GP : cas impossible 1");
  KVO_ASSERT(c.gp.nombre == 0 || (c.p.nombre == 0 && c.g.nombre == 0),
             liste ? " Kvo_Get_efforts_etat_limite_sollicitations_GP : cas impossible 2"
                   : " Kvo_Get_Nb_efforts_etat_limite_sollicitations_GP : cas impossible 2");
  c.versions_g = versions_ponderation(nom_section, nom_sollicitations, i, c.labels.etat_limite,
                                      c.labels.situation, "G");
  c.versions_p = versions_ponderation(nom_section, nom_sollicitations, i, c.labels.etat_limite,
                                      c.labels.situation, "P");
  c.premier_g = c.g.nombre > 0;
  c.combinaison.nombre_donnes = c.gp.nombre;
  if (c.premier_g) {
    c.combinaison.nombre_1 = c.g.nombre;
    c.combinaison.versions_1 = c.versions_g.nombre;
    c.combinaison.nombre_2 = c.p.nombre;
    c.combinaison.versions_2 = c.versions_p.nombre;
  } else {
    c.combinaison.nombre_1 = c.p.nombre;
    c.combinaison.versions_1 = c.versions_p.nombre;
  }
  KVO_ASSERT(nombre_etapes(c.combinaison) > 0,
             liste ? "Kvo_Get_efforts_etat_limite_sollicitations_GP : Cas impossible"
                   : "Kvo_Get_NB_efforts_etat_limite_sollicitations_GP : Cas impossible");
  return c;
}

const KVO_EFFORT& brut(const Bruts& bruts, std::int32_t j) {
  return bruts.efforts[static_cast<std::size_t>(j)];
}

// Each effort of the enumeration in turn, handed to the visitor: the given
// efforts as copied, each other step built when it is reached.
template <class Construire, class Visiter>
void parcourir(const Combinaison& c, const Bruts& donnes, Construire&& construire, Visiter&& visiter) {
  pour_chaque_etape(c, [&](const Etape& etape) {
    KVO_EFFORT effort = etape.donne >= 0 ? brut(donnes, etape.donne) : construire(etape);
    visiter(effort);
  });
}

// The list of the enumeration.
template <class Construire>
std::vector<KVO_EFFORT> liste(const Combinaison& c, const Bruts& donnes, Construire&& construire) {
  std::vector<KVO_EFFORT> efforts;
  efforts.reserve(static_cast<std::size_t>(nombre_etapes(c)));
  parcourir(c, donnes, construire, [&](KVO_EFFORT& effort) { efforts.push_back(std::move(effort)); });
  return efforts;
}

// The G+Q effort of a step that is not a given one.
KVO_EFFORT effort_gq(const GQ& c, const Etape& etape) {
  std::optional<Terme> variable;
  if (etape.q >= 0) variable.emplace(Terme{brut(c.q, etape.q), c.versions_q, etape.b});
  KVO_EFFORT e =
      effort_combine(Terme{brut(c.g, etape.j), c.versions_g, etape.a}, variable, "GQ", c.labels.queue);
  VECTOR_CREER(e.m_les_tensions, "m_les_tensions_3", KVO_TENSION{});
  return e;
}

// The efforts of G, Q and P of one phase of an entry.
struct Groupe {
  std::vector<const KVO_EFFORT*> g, q, p;
};

// What the check of a set needs to name an effort.
struct ControleEntree {
  std::string_view nom_sollicitations;
  const Labels& labels;
  bool phasee;
};

// Whether the components are admitted; otherwise the command error of the
// first refused, naming the effort of that title (made only then), type and
// phase.
template <class Titre>
bool admise(const ControleEntree& c, const std::array<double, 3>& composantes, Titre&& titre, std::string_view type,
            std::int32_t phase, bool& erreur) {
  const std::optional<ValeurNommee> hors = composante_hors_limite(composantes[0], composantes[1], composantes[2]);
  if (!hors) return true;
  const std::optional<std::int32_t> numero = c.phasee ? std::optional<std::int32_t>(phase) : std::nullopt;
  KVO_ERREUR_COMMANDE(message_hors_limite(designation_effort(titre(), type, c.nom_sollicitations,
                                                             c.labels.etat_limite, c.labels.situation, numero),
                                          *hors),
                      erreur);
  return false;
}

// The tensions of the prestress efforts times each factor of P: within the
// bound of a stress; otherwise the command error naming the effort, the
// cable's point and the factored tension.
bool tensions_admises(const ControleEntree& c, const std::vector<const KVO_EFFORT*>& efforts,
                      const VersionsPonderation& versions, std::int32_t phase, bool& erreur) {
  const double limite = borne_donnee(Grandeur::contrainte).maximum;
  for (const KVO_EFFORT* effort : efforts) {
    for (std::int32_t k = 1; k <= VECTOR_NOMBRE(effort->m_les_tensions); ++k) {
      const KVO_TENSION* t = records::exact<KVO_TENSION>(effort->m_les_tensions.element(k));
      if (t == nullptr) continue;
      for (std::int32_t a = 0; a < versions.nombre; ++a) {
        const double tension = t->m_la_tension * versions.ponderation[static_cast<std::size_t>(a)];
        if (std::isfinite(tension) && std::fabs(tension) <= limite) continue;
        const std::optional<std::int32_t> numero = c.phasee ? std::optional<std::int32_t>(phase) : std::nullopt;
        KVO_ERREUR_COMMANDE(designation_effort(effort->m_le_titre, effort->m_le_type_effort, c.nom_sollicitations,
                                               c.labels.etat_limite, c.labels.situation, numero) +
                                " : tension ponderee du point " + fmt::edit_i(t->m_le_numero_point, 0) +
                                " trop grande ou non finie (TENS = " + texte_valeur_bornee(tension, limite) +
                                ", limite " + std::string(borne_donnee(Grandeur::contrainte).texte_maximum) + ")",
                            erreur);
        return false;
      }
    }
  }
  return true;
}

// Each effort of the kind in each of its versions, alone, then with each
// effort of the second kind in each of its versions when one is given.
bool termes_admis(const ControleEntree& c, const std::vector<const KVO_EFFORT*>& premiers,
                  const VersionsPonderation& versions_1, const std::vector<const KVO_EFFORT*>* seconds,
                  const VersionsPonderation* versions_2, std::string_view type, std::int32_t phase, bool& erreur) {
  for (const KVO_EFFORT* effort_1 : premiers) {
    for (std::int32_t a = 0; a < versions_1.nombre; ++a) {
      const Terme premier{*effort_1, versions_1, a};
      if (seconds == nullptr) {
        const auto titre = [&] { return titre_combine(premier, nullptr); };
        if (!admise(c, composantes_combinees(premier, nullptr), titre, type, phase, erreur)) return false;
        continue;
      }
      for (const KVO_EFFORT* effort_2 : *seconds) {
        for (std::int32_t b = 0; b < versions_2->nombre; ++b) {
          const Terme second{*effort_2, *versions_2, b};
          const auto titre = [&] { return titre_combine(premier, &second); };
          if (!admise(c, composantes_combinees(premier, &second), titre, type, phase, erreur)) return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

void KVO_CONTROLER_EFFORTS_SOLLICITATIONS(std::string_view nom_section, std::string_view nom_sollicitations,
                                          bool& erreur) {
  KVO_SOLLICITATIONS& s = sollicitations_existantes(nom_section, nom_sollicitations,
                                                    "Kvo_Controler_efforts_sollicitations : Cas impossible");
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(s.m_Les_efforts_etat_limite) && !erreur; ++i) {
    KVO_EFFORTS_ETAT_LIMITE& entree = entree_sollicitations(s, i);
    const Labels labels = labels_entree(nom_section, nom_sollicitations, i);
    const ControleEntree c{nom_sollicitations, labels, s.phasee};
    std::map<std::int32_t, Groupe> groupes;
    for (std::int32_t k = 1; k <= VECTOR_NOMBRE(entree.m_les_efforts); ++k) {
      const KVO_EFFORT& e = KVO_PT_EFFORT(VECTOR_POINTER(entree.m_les_efforts, k));
      const auto titre = [&] { return e.m_le_titre; };
      if (!admise(c, {e.m_le_n, e.m_le_my, e.m_le_mz}, titre, e.m_le_type_effort, e.m_le_numero_phase, erreur))
        return;
      Groupe& groupe = groupes[e.m_le_numero_phase];
      if (text::same(e.m_le_type_effort, "G")) groupe.g.push_back(&e);
      if (text::same(e.m_le_type_effort, "Q")) groupe.q.push_back(&e);
      if (text::same(e.m_le_type_effort, "P")) groupe.p.push_back(&e);
    }
    const auto versions = [&](std::string_view type) {
      return versions_ponderation(nom_section, nom_sollicitations, i, labels.etat_limite, labels.situation, type);
    };
    const VersionsPonderation vg = versions("G");
    const VersionsPonderation vq = versions("Q");
    const VersionsPonderation vp = versions("P");
    for (const auto& [phase, g] : groupes) {
      if (!termes_admis(c, g.g, vg, nullptr, nullptr, "G", phase, erreur) ||
          !termes_admis(c, g.q, vq, nullptr, nullptr, "Q", phase, erreur) ||
          !termes_admis(c, g.p, vp, nullptr, nullptr, "P", phase, erreur) ||
          !termes_admis(c, g.g, vg, &g.q, &vq, "GQ", phase, erreur) ||
          !termes_admis(c, g.g, vg, &g.p, &vp, "GP", phase, erreur) || !tensions_admises(c, g.p, vp, phase, erreur))
        return;
    }
  }
}

std::int32_t KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS(std::string_view nom_section,
                                                           std::string_view nom_sollicitations,
                                                           std::int32_t i, std::string_view type,
                                                           std::optional<std::int32_t> phase) {
  KVO_EFFORTS_ETAT_LIMITE& entree =
      entree_verifiee(nom_section, nom_sollicitations, i, kNombreBruts);
  std::int32_t nombre = 0;
  pour_chaque_effort(entree, type, phase.value_or(1), [&](const KVO_EFFORT&) { ++nombre; });
  return nombre;
}

std::vector<KVO_EFFORT> KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::string_view type, std::optional<std::int32_t> phase) {
  const std::int32_t nombre = KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS(
      nom_section, nom_sollicitations, i, type, phase);
  std::vector<KVO_EFFORT> copies;
  if (nombre == 0) return copies;
  copies.reserve(static_cast<std::size_t>(nombre));
  KVO_EFFORTS_ETAT_LIMITE& entree =
      entree_verifiee(nom_section, nom_sollicitations, i, kCopiesBruts);
  pour_chaque_effort(entree, type, phase.value_or(1), [&](const KVO_EFFORT& stocke) {
    KVO_ASSERT(static_cast<std::int32_t>(copies.size()) < nombre,
               "Kvo_Get_efforts_etat_limite_sollicitations Cas impossible 5");
    KVO_EFFORT& copie = copies.emplace_back();
    copie.m_le_n = stocke.m_le_n;
    copie.m_le_my = stocke.m_le_my;
    copie.m_le_mz = stocke.m_le_mz;
    copie.m_le_type_effort = stocke.m_le_type_effort;
    copie.m_nom_section = stocke.m_nom_section;
    copie.m_le_titre = stocke.m_le_titre;
    copie.m_les_termes = stocke.m_les_termes;
    copie.m_les_tensions = tensions_ponderees(stocke, "m_les_tensions_1", 1.0);
  });
  return copies;
}

std::vector<KVO_EFFORT> KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::string_view type, std::optional<std::int32_t> phase) {
  const Ponderes p = lire_ponderes(Mode::liste, nom_section, nom_sollicitations, i, type, phase);
  return liste(p.combinaison, Bruts{}, [&](const Etape& etape) {
    const Terme terme{brut(p.bruts, etape.j), p.versions, etape.a};
    KVO_EFFORT e = effort_combine(terme, std::nullopt, type, p.labels.queue);
    e.m_les_tensions = tensions_ponderees(terme.effort, "m_les_tensions_2", terme.facteur());
    return e;
  });
}

std::int32_t KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::string_view type, std::optional<std::int32_t> phase) {
  return nombre_etapes(
      lire_ponderes(Mode::compte, nom_section, nom_sollicitations, i, type, phase).combinaison);
}

std::vector<KVO_EFFORT> KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::optional<std::int32_t> phase) {
  const GQ c = lire_gq(Mode::liste, nom_section, nom_sollicitations, i, phase);
  return liste(c.combinaison, c.gq, [&](const Etape& etape) { return effort_gq(c, etape); });
}

void pour_chaque_effort_gq(std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
                           std::optional<std::int32_t> phase, const std::function<void(KVO_EFFORT&)>& visiter) {
  const GQ c = lire_gq(Mode::liste, nom_section, nom_sollicitations, i, phase);
  parcourir(c.combinaison, c.gq, [&](const Etape& etape) { return effort_gq(c, etape); }, visiter);
}

std::int32_t KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(std::string_view nom_section,
                                                              std::string_view nom_sollicitations,
                                                              std::int32_t i,
                                                              std::optional<std::int32_t> phase) {
  return nombre_etapes(
      lire_gq(Mode::compte, nom_section, nom_sollicitations, i, phase).combinaison);
}

std::vector<KVO_EFFORT> KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(
    std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i,
    std::optional<std::int32_t> phase) {
  const GP c = lire_gp(Mode::liste, nom_section, nom_sollicitations, i, phase);
  return liste(c.combinaison, c.gp, [&](const Etape& etape) {
    // The first kind is P when the entry has no G effort.
    const Terme premier = c.premier_g ? Terme{brut(c.g, etape.j), c.versions_g, etape.a}
                                      : Terme{brut(c.p, etape.j), c.versions_p, etape.a};
    if (c.premier_g && etape.q < 0)
      return effort_combine(premier, std::nullopt, "G", c.labels.queue);
    std::optional<Terme> precontrainte;
    if (etape.q >= 0) precontrainte.emplace(Terme{brut(c.p, etape.q), c.versions_p, etape.b});
    KVO_EFFORT e = effort_combine(premier, precontrainte, c.premier_g ? "GP" : "P", c.labels.queue);
    const Terme& p = precontrainte ? *precontrainte : premier;
    e.m_les_tensions = tensions_ponderees(p.effort, "m_les_tensions_4", p.facteur());
    return e;
  });
}

std::int32_t KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(std::string_view nom_section,
                                                              std::string_view nom_sollicitations,
                                                              std::int32_t i,
                                                              std::optional<std::int32_t> phase) {
  return nombre_etapes(
      lire_gp(Mode::compte, nom_section, nom_sollicitations, i, phase).combinaison);
}

VersionsPonderation versions_ponderation(std::string_view nom_section,
                                         std::string_view nom_sollicitations, std::int32_t i,
                                         std::string_view label_etat_limite,
                                         std::string_view label_situation, std::string_view type) {
  VersionsPonderation versions;
  if (!KVO_EST_ETAT_LIMITE_PONDERE(nom_section, nom_sollicitations, i))
    versions.ponderation =
        KVO_GET_PONDERATION_EFFORTS(nom_section, nom_sollicitations, label_etat_limite,
                                    label_situation, text::trim_right(type));
  if (versions.ponderation[0] != versions.ponderation[1]) {
    versions.nombre = 2;
    versions.suffixe = {"_max", "_min"};
  }
  return versions;
}

std::string queue_titre(std::string_view label_etat_limite, std::string_view label_situation) {
  return " - " + std::string(text::trim_right(label_etat_limite)) + "-" +
         std::string(text::trim_right(label_situation));
}

}  // namespace kvo
