#include "checks/justification/prestressed_justification.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "checks/checks_settings.h"
#include "checks/interaction_display.h"
#include "checks/justification/phased_prestressed_justification.h"
#include "checks/phase_state_tree.h"
#include "checks/pivot_c.h"
#include "checks/solicitation.h"
#include "core/not_given.h"
#include "core/text.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "materials/material_lookups.h"
#include "protocol/protocol_context.h"
#include "report/note_text.h"
#include "sections/section_activation.h"

namespace kvo {
namespace {

constexpr std::size_t LARGEUR_TITRE_COMBINAISON = 240;

// The two effort lists of an entry: the prestress efforts (G+P after
// post-tensioning, P alone before) and the added efforts (Q, or G+Q).
struct EffortsEntree {
  std::vector<KVO_EFFORT> precontrainte;
  std::vector<KVO_EFFORT> ajoutes;
};

EffortsEntree efforts_entree(std::string_view nom_section, std::string_view nom_sollicitations, std::int32_t i) {
  const KVO_SOLLICITATIONS* sollicitations = KVO_GET_PT_SOLLICITATIONS(nom_section, nom_sollicitations);
  KVO_ASSERT(sollicitations != nullptr, "Kvo_Justifier_sollicitations_BP : Cas impossible");
  EffortsEntree e;
  if (sollicitations->m_post_tension) {
    e.precontrainte = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(nom_section, nom_sollicitations, i);
    e.ajoutes = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section, nom_sollicitations, i, "Q");
  } else {
    e.precontrainte = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section, nom_sollicitations, i, "P");
    e.ajoutes = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(nom_section, nom_sollicitations, i);
  }
  return e;
}

std::string message_longueurs(LiaisonCables liaison) {
  return liaison == LiaisonCables::Ponderation ? "Kvo_Justifier_sollicitations_BP_EC : cas impossible"
                                               : "Kvo_Justifier_sollicitations_BP_ETAT_0 : cas impossible 1";
}

// The course of one entry, holding what its efforts share.
class CoursPrecontrainte {
 public:
  CoursPrecontrainte(std::string_view nom_section, const EntreePrecontrainte& entree, bool deformations_bornees,
                     bool verifier_pivot_c, bool iso_incluse, KVO_RECAPITULATIF& recapitulatif)
      : nom_section_(nom_section),
        entree_(entree),
        deformations_bornees_(deformations_bornees),
        verifier_pivot_c_(verifier_pivot_c),
        iso_incluse_(iso_incluse),
        recapitulatif_(recapitulatif) {}

  void justifier(EffortsEntree& efforts) {
    for (KVO_EFFORT& p : efforts.precontrainte) {
      KVO_DESACTIVER_SECTION(nom_section_);
      KVO_ACTIVER_SECTION(nom_section_, true);
      const TensionsEffort tensions = tendre(p);
      std::array<double, 3> deformee{0.0, 0.0, 0.0};
      if (!solliciter_precontrainte(p, deformee)) {
        for (KVO_EFFORT& q : efforts.ajoutes) {
          q.m_non_justifie = 1;
          ajouter(q, &p);
        }
        continue;
      }
      lier(tensions, deformee);
      for (KVO_EFFORT& q : efforts.ajoutes) justifier_combinaison(p, q, tensions);
      afficher_interactions(p, efforts, tensions);
    }
  }

 private:
  const CoupleEtatLimite& precontrainte() const { return entree_.couples.precontrainte; }
  const CoupleEtatLimite& charge() const { return entree_.couples.charge; }

  void ajouter(const KVO_EFFORT& effort, const KVO_EFFORT* precedent) {
    KVO_RECAPITULATIF_ADD_EFFORT(effort, recapitulatif_, numero_sommaire_, precedent);
  }

  // The cable lists of the effort, its cables tensioned under the prestress
  // limit state; empty when it has no tension entry.
  TensionsEffort tendre(const KVO_EFFORT& p) {
    if (VECTOR_NOMBRE(p.m_les_tensions) < 1) return {};
    TensionsEffort tensions =
        lire_tensions_effort(nom_section_, entree_.numero_section, p, message_longueurs(entree_.liaison));
    tendre_cables(entree_.numero_section, precontrainte().numero_etat_limite, iso_incluse_, tensions);
    return tensions;
  }

  // The prestress effort alone: its account, mark and summary row.
  bool solliciter_precontrainte(KVO_EFFORT& p, std::array<double, 3>& deformee) {
    bool justifie = false;
    KVO_SOLLICITER_SECTION(nom_section_, precontrainte().LABEL_SITUATION, precontrainte().LABEL_ETAT_LIMITE,
                           p.m_le_titre, deformations_bornees_, entree_.numero_section,
                           precontrainte().numero_etat_limite, composantes(p), true, deformee, justifie,
                           std::nullopt, &numero_sommaire_);
    p.m_non_justifie = justifie ? 0 : 1;
    ajouter(p, nullptr);
    return justifie;
  }

  void lier(const TensionsEffort& tensions, const std::array<double, 3>& deformee) {
    if (tensions.nombre() == 0) return;
    if (entree_.liaison == LiaisonCables::Ponderation) {
      injecter_cables_ponderes(entree_.numero_section, tensions, deformee);
    } else {
      retour_etat_zero(entree_.numero_section, entree_.numero_materiau_principal, precontrainte().numero_etat_limite,
                       charge().numero_etat_limite, tensions, deformee);
    }
  }

  void justifier_combinaison(const KVO_EFFORT& p, KVO_EFFORT& q, const TensionsEffort& tensions) {
    const std::array<double, 3> pq = composantes(p);
    const std::array<double, 3> qq = composantes(q);
    const std::array<double, 3> applique{pq[0] + qq[0], pq[1] + qq[1], pq[2] + qq[2]};
    const std::string titre = text::cut(std::string(text::trim_right(p.m_le_titre)) + " + " +
                                            std::string(text::trim_right(q.m_le_titre)),
                                        LARGEUR_TITRE_COMBINAISON);
    const bool retour = entree_.liaison == LiaisonCables::RetourEtatZero;
    if (retour && entree_.mode_retour == 1)
      UTL_02_ECRIRE_NOTE(
          " Attention : En BP l'étape qui suit le retour à l'etat 0 est 'EN SERVICE' : Charges de courte durée ");
    std::array<double, 3> deformee{0.0, 0.0, 0.0};
    bool justifie = false;
    KVO_SOLLICITER_SECTION(nom_section_, charge().LABEL_SITUATION, charge().LABEL_ETAT_LIMITE, titre,
                           deformations_bornees_, entree_.numero_section, charge().numero_etat_limite, applique, true,
                           deformee, justifie, std::nullopt, &numero_sommaire_);
    if (justifie) {
      if (etat_limite_enrobage(charge().LABEL_ETAT_LIMITE) && tensions.nombre() >= 1)
        justifier_zones_enrobage(nom_section_, entree_.numero_section, charge(), tensions.LES_NOMS_CABLES,
                                 tensions.LES_ZONES_CABLES, tensions.LES_RHOS, deformee,
                                 retour ? TexteEnrobage::RetourEtatZero : TexteEnrobage::Ponderation, justifie);
      if (verifier_pivot_c_ && etat_limite_ultime(charge().LABEL_ETAT_LIMITE)) {
        std::int32_t depasse = 0;
        KVO_JUSTIFIER_PIVOT_C(nom_section_, entree_.numero_section, charge().LABEL_SITUATION, deformee, depasse);
        if (depasse != 0) justifie = false;
      }
    }
    q.m_non_justifie = justifie ? 0 : 1;
    ajouter(q, &p);
  }

  // The diagram of a justified prestress effort, in the state its
  // combinations left: the efforts as they were checked, the prestress
  // effort with each added effort, each with its own verdict (the prestress
  // effort alone when there is no added effort). The other prestress
  // efforts of the entry were checked in other states: they are not placed.
  void afficher_interactions(const KVO_EFFORT& p, const EffortsEntree& efforts, const TensionsEffort& tensions) {
    if (!checks_settings().OPTION_INTERACTION) return;
    const std::span<const KVO_EFFORT> precontrainte(&p, 1);
    const std::span<const KVO_EFFORT> ajoutes(efforts.ajoutes);
    if (tensions.nombre() >= 1) {
      KVO_AFFICHER_INTERACTIONS(true, nom_section_, charge().LABEL_SITUATION, charge().LABEL_ETAT_LIMITE,
                                entree_.numero_section, charge().numero_etat_limite, precontrainte, ajoutes,
                                std::span<const double>(tensions.LES_TENSIONS),
                                std::span<const std::int32_t>(tensions.LES_ZONES_CABLES), iso_incluse_);
    } else {
      KVO_AFFICHER_INTERACTIONS(true, nom_section_, charge().LABEL_SITUATION, charge().LABEL_ETAT_LIMITE,
                                entree_.numero_section, charge().numero_etat_limite, precontrainte, ajoutes);
    }
  }

  std::string_view nom_section_;
  const EntreePrecontrainte& entree_;
  bool deformations_bornees_;
  bool verifier_pivot_c_;
  bool iso_incluse_;
  KVO_RECAPITULATIF& recapitulatif_;
  // Each solicitation's title in the note's summary, for the rows that follow.
  std::int32_t numero_sommaire_ = HUGE_NON_RENSEIGNE<std::int32_t>;
};

}  // namespace

EntreePrecontrainte entree_precontrainte(const PreparationJustification& preparation, std::string_view nom_section,
                                         const EntreeJustification& e, LiaisonCables liaison) {
  EntreePrecontrainte entree;
  entree.i = e.i;
  entree.numero_section = preparation.numero_section;
  entree.numero_materiau_principal = KVO_GET_MATERIAU_NUMERO_SC2(preparation.materiau_principal);
  entree.liaison = liaison;
  const CoupleEtatLimite couple{e.LABEL_SITUATION, e.LABEL_ETAT_LIMITE, e.numero_etat_limite};
  entree.couples = {couple, couple};
  if (liaison == LiaisonCables::RetourEtatZero) {
    entree.mode_retour = protocol().GLO_MODE_RETOUR_ETAT_0;
    entree.couples = couples_retour_etat_zero(nom_section, preparation.materiau_principal, couple, entree.mode_retour,
                                              "Justification impossible - ");
  }
  return entree;
}

void justifier_efforts_precontrainte(std::string_view nom_section, std::string_view nom_sollicitations,
                                     const EntreePrecontrainte& entree, bool deformations_bornees,
                                     bool verifier_pivot_c, KVO_RECAPITULATIF& recapitulatif) {
  const bool iso_incluse = KVO_EST_PRECONTRAINTE_ISO_INCLUSE(nom_section, nom_sollicitations);
  EffortsEntree efforts = efforts_entree(nom_section, nom_sollicitations, entree.i);
  CoursPrecontrainte cours(nom_section, entree, deformations_bornees, verifier_pivot_c, iso_incluse, recapitulatif);
  cours.justifier(efforts);
}

namespace {

// Entry i of a set without construction phases by weighted laws: the check
// that every material defines its limit state (else the command error and
// the premature stop, before any output of the entry), its console lines,
// title and summary node, then its prestress efforts, each bonded by the
// weighted law once justified, and their combinations.
void KVO_JUSTIFIER_SOLLICITATIONS_BP_EC(const PreparationJustification& preparation, std::string_view nom_section,
                                        std::string_view nom_sollicitations, bool deformations_bornees,
                                        bool verifier_pivot_c, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  const EntreeJustification e = verifier_etat_limite(preparation, nom_section, nom_sollicitations, i);
  annoncer_etat_limite(e, false, recapitulatif);
  const EntreePrecontrainte entree = entree_precontrainte(preparation, nom_section, e, LiaisonCables::Ponderation);
  justifier_efforts_precontrainte(nom_section, nom_sollicitations, entree, deformations_bornees, verifier_pivot_c,
                                  recapitulatif);
}

// Entry i of a set without construction phases by return to state zero: its
// console lines, title and summary node, then the check that every material
// defines its limit state (else the command error and the premature stop),
// the prestress and load limit states of the run's mode, then its prestress
// efforts, each fixing the state zero from which its cables are bonded and
// brought to their permanent state under the load laws, and the added
// efforts solicited from zero strain.
void KVO_JUSTIFIER_SOLLICITATIONS_BP_ETAT_0(const PreparationJustification& preparation, std::string_view nom_section,
                                            std::string_view nom_sollicitations, bool deformations_bornees,
                                            bool verifier_pivot_c, std::int32_t i, KVO_RECAPITULATIF& recapitulatif) {
  // The title and the summary node come before the check of the limit
  // state: an entry refused leaves both before the run stops.
  EntreeJustification e;
  e.i = i;
  KVO_GET_SITUATION_SOLLICITATIONS(nom_section, nom_sollicitations, i, e.LABEL_SITUATION, e.LABEL_ETAT_LIMITE);
  annoncer_etat_limite(e, false, recapitulatif);
  e.numero_etat_limite = controler_etat_limite(preparation, nom_section, e.LABEL_SITUATION, e.LABEL_ETAT_LIMITE);
  const EntreePrecontrainte entree = entree_precontrainte(preparation, nom_section, e, LiaisonCables::RetourEtatZero);
  justifier_efforts_precontrainte(nom_section, nom_sollicitations, entree, deformations_bornees, verifier_pivot_c,
                                  recapitulatif);
}

// Entry i of a phased set by weighted laws: the check that every material
// defines its limit state (else the command error and the premature stop,
// before any output of the entry), then its tree of construction states,
// the cables of each bonded by the weighted law once justified.
void KVO_JUSTIFIER_SOLLICITATIONS_BP_EC_PHASEES(const PreparationJustification& preparation,
                                                std::string_view nom_section, std::string_view nom_sollicitations,
                                                bool deformations_bornees, bool verifier_pivot_c, std::int32_t i,
                                                KVO_RECAPITULATIF& recapitulatif) {
  const EntreeJustification e = verifier_etat_limite(preparation, nom_section, nom_sollicitations, i);
  KVO_DESACTIVER_SECTION(nom_section);
  const EntreePrecontrainte entree = entree_precontrainte(preparation, nom_section, e, LiaisonCables::Ponderation);
  justifier_phases_precontrainte(nom_section, nom_sollicitations, e, entree, deformations_bornees, verifier_pivot_c,
                                 recapitulatif);
}

// Entry i of a phased set by return to state zero: the check of its limit
// state and of the prestress and load limit states of the run's mode (else
// the command error and the premature stop, before any output of the
// entry), then its tree of construction states, each solicited under the
// prestress limit state, its cables bonded from that state zero and brought
// to their permanent state, its variable efforts under the load limit state.
void KVO_JUSTIFIER_SOLLICITATIONS_BP_ETAT_0_PHASEES(const PreparationJustification& preparation,
                                                    std::string_view nom_section, std::string_view nom_sollicitations,
                                                    bool deformations_bornees, bool verifier_pivot_c, std::int32_t i,
                                                    KVO_RECAPITULATIF& recapitulatif) {
  const EntreeJustification e = verifier_etat_limite(preparation, nom_section, nom_sollicitations, i);
  const EntreePrecontrainte entree = entree_precontrainte(preparation, nom_section, e, LiaisonCables::RetourEtatZero);
  KVO_DESACTIVER_SECTION(nom_section);
  justifier_phases_precontrainte(nom_section, nom_sollicitations, e, entree, deformations_bornees, verifier_pivot_c,
                                 recapitulatif);
}

// The justification of one limit-state entry by one method.
using MethodeJustification = void (*)(const PreparationJustification& preparation, std::string_view nom_section,
                                      std::string_view nom_sollicitations, bool deformations_bornees,
                                      bool verifier_pivot_c, std::int32_t i, KVO_RECAPITULATIF& recapitulatif);

// The method of each entry: a row per bonding of the cables (weighted laws,
// return to state zero), a column per kind of set (without phases, phased).
constexpr std::array<std::array<MethodeJustification, 2>, 2> METHODES{{
    {{&KVO_JUSTIFIER_SOLLICITATIONS_BP_EC, &KVO_JUSTIFIER_SOLLICITATIONS_BP_EC_PHASEES}},
    {{&KVO_JUSTIFIER_SOLLICITATIONS_BP_ETAT_0, &KVO_JUSTIFIER_SOLLICITATIONS_BP_ETAT_0_PHASEES}},
}};

}  // namespace

void KVO_JUSTIFIER_SOLLICITATIONS_BP(std::string_view nom_section, std::string_view nom_sollicitations,
                                     bool deformations_bornees, bool verifier_pivot_c,
                                     KVO_RECAPITULATIF& recapitulatif) {
  const PreparationJustification preparation = preparer_justification(nom_section, nom_sollicitations);
  const KVO_SOLLICITATIONS* sollicitations = KVO_GET_PT_SOLLICITATIONS(nom_section, nom_sollicitations);
  KVO_ASSERT(sollicitations != nullptr, "Kvo_Justifier_sollicitations_BP : Cas impossible");
  const bool phasee = sollicitations->phasee;
  const ProtocolContext& options = protocol();
  for (std::int32_t i = 1; i <= preparation.nombre_etats_limites; ++i) {
    const bool retour = options.GLO_OPTION_RETOUR_ETAT_0;
    if (retour) {
      if (options.GLO_MODE_RETOUR_ETAT_0 == 1)
        UTL_02_ECRIRE_TEXTE("    ===> Methode  de justification : Retour état 0 Instantane");
      if (options.GLO_MODE_RETOUR_ETAT_0 == 2)
        UTL_02_ECRIRE_TEXTE("    ===> Methode  de justification : Retour état 0 Identique");
    } else {
      UTL_02_ECRIRE_TEXTE("    ===> Methode  de justification : Pondération loi");
    }
    METHODES[retour ? 1 : 0][phasee ? 1 : 0](preparation, nom_section, nom_sollicitations, deformations_bornees,
                                             verifier_pivot_c, i, recapitulatif);
  }
}

}  // namespace kvo
