/*
 * Carries a prestressing effort into the engine section in two steps: the cables are tensioned,
 * then bound to the section under a strain plane, by weighted injection or by a return to state
 * zero. The effort is read into parallel lists where element k of the names, zones, stresses and
 * weights concerns one cable; the material list is sorted and stands apart. tendre_cables_effort
 * produces these lists and lier_cables consumes them, so they are called in that order. The
 * coating check takes the same names, zones and weights, and the remaining functions split or
 * count the efforts of an entry.
 */
#include "checks/prestress_steps.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "checks/coating_check.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/ranking.h"
#include "core/text.h"
#include "core/vector.h"
#include "engine/engine.h"
#include "loadings/combinations.h"
#include "loadings/loading_sets.h"
#include "loadings/tensions.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "sections/section.h"
#include "sections/section_activation.h"
#include "sections/section_calculation.h"
#include "zones/zone_tree.h"

namespace kvo {
namespace {

// The strain just above zero at which the moduli are read: the initial slope
// of each law.
constexpr double DEFORMATION_MODULE_ETAPES = 1e-10;

double module_materiau(std::int32_t numero_materiau_sc2, std::int32_t etat_sc2, double deformation) {
  double module = 0.0;
  SC2_STATUT statut;
  SC2_YOUNG_MATERIAU(numero_materiau_sc2, etat_sc2, deformation, module, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_YOUNG_MATERIAU");
  return module;
}

double module_initial(std::int32_t numero_materiau_sc2, std::int32_t etat_sc2) {
  return module_materiau(numero_materiau_sc2, etat_sc2, DEFORMATION_MODULE_ETAPES);
}

// The active engine zones of the section made of the material, in the
// engine's zone order: the zones that the permanent state of that material
// acts on.
std::vector<std::int32_t> zones_actives_materiau(std::int32_t numero_section_sc2, std::int32_t numero_materiau_sc2) {
  SC2_STATUT statut;
  std::int32_t nombre = 0;
  SC2_LIRE_NBRE_ZONES(numero_section_sc2, nombre, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_ZONES");
  // The list is sized from the count just read because the engine fills it in place; a negative
  // count is taken as no zone.
  std::vector<std::int32_t> zones(static_cast<std::size_t>(nombre < 0 ? 0 : nombre), 0);
  SC2_LIRE_LISTE_ZONES(numero_section_sc2, zones, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_LISTE_ZONES");
  std::vector<std::int32_t> retenues;
  for (const std::int32_t zone : zones) {
    bool active = false;
    SC2_ACTIVITE_ZONE(numero_section_sc2, zone, active, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_ACTIVITE_ZONE");
    if (!active) continue;
    std::int32_t materiau = 0;
    SC2_LIRE_NUM_MATERIAU(numero_section_sc2, zone, materiau, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NUM_MATERIAU");
    if (materiau == numero_materiau_sc2) retenues.push_back(zone);
  }
  return retenues;
}

// The user's zone that an engine zone of the section belongs to: its name
// and, for a cable, the number of its point (not given for any other zone).
struct ZoneUtilisateur {
  std::string nom;
  std::int32_t point = HUGE_NON_RENSEIGNE<std::int32_t>;
};

// The cable lookup comes first and is the only one that gives a point number. Otherwise the zones
// of the section bearing this engine number are searched for one whose engine zones include
// zone_sc2, leaving out prestress zones. When nothing matches, the name is empty, so a report can
// still be written.
ZoneUtilisateur zone_utilisateur(std::int32_t numero_section_sc2, std::int32_t zone_sc2) {
  const CableDeZone cable = cable_de_zone(numero_section_sc2, zone_sc2);
  if (cable.zone != nullptr) return {std::string(text::trim_right(cable.zone->GET_NOM_ZONE())), cable.point};
  for (const auto& section : sections().sections) {
    if (section->GET_NUMERO_SECTION_SC2() != numero_section_sc2) continue;
    for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section->TOUTES_LES_ZONES); ++i) {
      const KVO_ZONE* zone = zone_de(section->TOUTES_LES_ZONES.element(i));
      if (zone == nullptr || zone->est(ZoneKind::Precontrainte)) continue;
      const std::vector<std::int32_t> numeros = zones_moteur(*zone, false);
      if (std::find(numeros.begin(), numeros.end(), zone_sc2) != numeros.end())
        return {std::string(text::trim_right(zone->GET_NOM_ZONE()))};
    }
  }
  return {};
}

// The permanent state of a cable material recomputes every active zone of
// that material from the material's prestress law A and load law B. The
// data must let it: each such zone a cable (one point), law B stiff at zero
// strain (its modulus there divides the new reference strains), and law B
// giving the stress that law A gives at the cable's strain e3. A zone that
// fails is a command error naming it, the cable with its point; every one is
// reported, then the run stops.
void controler_etat_permanent(std::int32_t numero_section_sc2, std::int32_t numero_materiau_sc2,
                              std::int32_t etat_precontrainte_sc2, std::int32_t etat_charge_sc2) {
  // The modulus is read at a strain of exactly 0.0, not at the small positive strain of
  // module_initial, and once for all the zones since it depends on the material alone.
  const bool module_nul = module_materiau(numero_materiau_sc2, etat_charge_sc2, 0.0) == 0.0;
  bool erreur = false;
  for (const std::int32_t zone : zones_actives_materiau(numero_section_sc2, numero_materiau_sc2)) {
    SC2_STATUT statut;
    std::int32_t points = 0;
    SC2_LIRE_NBRE_PTS_ZONE(numero_section_sc2, zone, points, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NBRE_PTS_ZONE");
    // The user's zone is looked up for a report only.
    const auto utilisateur = [&] { return zone_utilisateur(numero_section_sc2, zone); };
    if (points > 1) {
      KVO_ERREUR_COMMANDE("Materiau de cable utilise par une zone qui n'est pas un cable : " + utilisateur().nom +
                              " - retour a l'etat 0 impossible",
                          erreur);
      // The remaining tests make sense for a cable only, so a zone already reported goes no
      // further and gets a single message. The same holds after the null-modulus report below.
      continue;
    }
    if (module_nul) {
      const ZoneUtilisateur cable = utilisateur();
      KVO_ERREUR_COMMANDE("Module nul a l'origine de la loi du materiau du cable : " +
                              texte_cable_point(cable.nom, cable.point) +
                              " - retour a l'etat 0 impossible",
                          erreur);
      continue;
    }
    double m1 = 0.0, m2 = 0.0, e3 = 0.0, e4 = 0.0, e1 = 0.0, e2 = 0.0;
    // Of the values read here, e3 is the one used: the prestress law evaluated at e3 gives sigma,
    // and SC2_TENSION_ATTEINTE then tells whether the load law reaches that stress in the zone.
    SC2_LIRE_MODIF_LOIS_ZONE(numero_section_sc2, zone, m1, m2, e3, e4, e1, e2, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_MODIF_LOIS_ZONE");
    double sigma = 0.0;
    SC2_CONTRAINTE_MATERIAU(numero_materiau_sc2, etat_precontrainte_sc2, e3, sigma, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_CONTRAINTE_MATERIAU");
    if (SC2_TENSION_ATTEINTE(numero_section_sc2, etat_charge_sc2, zone, sigma)) continue;
    const ZoneUtilisateur cable = utilisateur();
    KVO_ERREUR_TENSION_NON_ATTEINTE(cable.nom, cable.point, sigma, erreur);
  }
  if (erreur) KVO_ARRET();
}

}  // namespace

void controler_longueurs_tensions(const TensionsEffort& t, std::string_view message_longueurs) {
  const std::size_t n = t.LES_ZONES_CABLES.size();
  // Later loops index several of these lists with the same k, so unequal lengths would pair a
  // cable with another cable's values or read past an end. The message comes from the caller,
  // which tells the places of use apart.
  KVO_ASSERT(t.LES_TENSIONS.size() == n && t.LES_RHOS.size() == n && t.LES_NOMS_CABLES.size() == n &&
                 t.LES_CONTRAINTES.size() == n && t.LES_MATERIAUX_CABLES.size() == n,
             message_longueurs);
}

TensionsEffort lire_tensions_effort(std::string_view nom_section, std::int32_t numero_section_sc2,
                                    const KVO_EFFORT& effort, std::string_view message_longueurs) {
  TensionsEffort t;
  t.LES_TENSIONS = KVO_GET_TENSIONS_EFFORT_P(effort);
  t.LES_RHOS = KVO_GET_RHOS_EFFORT_P(effort);
  t.LES_ZONES_CABLES = KVO_GET_ZONES_CABLES_EFFORT_P(nom_section, effort);
  t.LES_NOMS_CABLES = KVO_GET_NOMS_CABLES_EFFORT_P(effort);
  t.LES_CONTRAINTES.reserve(t.LES_TENSIONS.size());
  // The sign changes between the two lists: a tension of 1200 in the effort becomes a stress of
  // -1200, which is the form tendre_cables passes on.
  for (const double tension : t.LES_TENSIONS) t.LES_CONTRAINTES.push_back(-tension);
  t.LES_MATERIAUX_CABLES.reserve(t.LES_ZONES_CABLES.size());
  for (const std::int32_t zone : t.LES_ZONES_CABLES) {
    std::int32_t materiau = 0;
    SC2_STATUT statut;
    SC2_LIRE_NUM_MATERIAU(numero_section_sc2, zone, materiau, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_NUM_MATERIAU");
    t.LES_MATERIAUX_CABLES.push_back(materiau);
  }
  // After this sort, element k is no longer the material of cable k. Equal materials become
  // neighbours, which retour_etat_zero needs to handle each of them once: 7, 4, 7 becomes 4, 7, 7.
  UTI_TRI_CROISSANT_E(t.LES_MATERIAUX_CABLES, static_cast<std::int32_t>(t.LES_MATERIAUX_CABLES.size()));
  controler_longueurs_tensions(t, message_longueurs);
  return t;
}

void tendre_cables(std::int32_t numero_section_sc2, std::int32_t numero_etat_limite_sc2, bool precontrainte_iso_incluse,
                   const TensionsEffort& t) {
  // An effort without cables leaves the section as it is.
  if (t.nombre() == 0) return;
  KVO_TENDRE_CABLES(numero_section_sc2, numero_etat_limite_sc2, precontrainte_iso_incluse, t.LES_NOMS_CABLES,
                    t.LES_ZONES_CABLES, t.LES_CONTRAINTES);
}

void injecter_cables_ponderes(std::int32_t numero_section_sc2, const TensionsEffort& t,
                              const std::array<double, 3>& deformee) {
  for (std::size_t k = 0; k < t.nombre(); ++k) {
    // A weight that is not given marks a cable that is not injected. The same test is used in
    // retour_etat_zero and in the coating check, so the three must keep agreeing on which cables
    // count.
    if (!EST_RENSEIGNE_DOUBLE(t.LES_RHOS[k])) continue;
    SC2_STATUT statut;
    SC2_INJECTER_CABLE_METHODE_BP_EC(numero_section_sc2, t.LES_ZONES_CABLES[k], t.LES_RHOS[k], deformee, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_INJECTER_CABLE_METHODE_BP_EC");
  }
}

double coefficient_equivalence(double module_cable, double module_principal) {
  // The quotient is tested as well as the divisor, because a tiny non-zero modulus can make it
  // overflow and a cable modulus that is not finite would pass the first two tests. Moduli of
  // 195000 and 32500 give a coefficient of 6.
  const bool defini = std::isfinite(module_principal) && module_principal != 0.0 &&
                      std::isfinite(module_cable / module_principal);
  if (!defini) KVO_ERREUR_ARRET("Module nul du materiau principal : coefficient d equivalence impossible");
  return module_cable / module_principal;
}

// Averages the given weights only: 0.5, not given and 0.9 make 0.7. With none given the result is
// 0.0, which cannot be told from a mean of zero weights; retour_etat_zero therefore tests that
// case separately.
double rho_moyen(std::span<const double> rhos) {
  double somme = 0.0;
  std::int32_t nombre = 0;
  for (const double rho : rhos) {
    if (!EST_RENSEIGNE_DOUBLE(rho)) continue;
    somme += rho;
    ++nombre;
  }
  return nombre == 0 ? 0.0 : somme / static_cast<double>(nombre);
}

// Gives the first non-zero m1 met among the active zones of the material, in engine order, and
// does not compare it with those of the zones that follow. The result is 0.0 when no zone has one.
double ponderation_en_vigueur(std::int32_t numero_section_sc2, std::int32_t numero_materiau_sc2) {
  for (const std::int32_t zone : zones_actives_materiau(numero_section_sc2, numero_materiau_sc2)) {
    SC2_STATUT statut;
    double m1 = 0.0, m2 = 0.0, e3 = 0.0, e4 = 0.0, e1 = 0.0, e2 = 0.0;
    SC2_LIRE_MODIF_LOIS_ZONE(numero_section_sc2, zone, m1, m2, e3, e4, e1, e2, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_LIRE_MODIF_LOIS_ZONE");
    if (m1 != 0.0) return m1;
  }
  return 0.0;
}

double retour_etat_zero(std::int32_t numero_section_sc2, std::int32_t numero_materiau_principal_sc2,
                        std::int32_t etat_precontrainte_sc2, std::int32_t etat_charge_sc2, const TensionsEffort& t,
                        const std::array<double, 3>& deformee_etat_zero, bool reprendre_ponderation) {
  // The cables are treated one by one before any permanent state is computed, since that second
  // stage works by material and acts on all its active zones at once, beyond the cables of this
  // effort.
  for (std::size_t k = 0; k < t.nombre(); ++k) {
    if (!EST_RENSEIGNE_DOUBLE(t.LES_RHOS[k])) continue;
    SC2_STATUT statut;
    SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO(numero_section_sc2, t.LES_ZONES_CABLES[k], deformee_etat_zero,
                                                statut);
    KVO_VERIFIER_STATUT(statut, "SC2_INJECTER_CABLE_METHODE_RETOUR_ETAT_ZERO");
  }
  const double rho = rho_moyen(t.LES_RHOS);
  const bool sans_rho = std::none_of(t.LES_RHOS.begin(), t.LES_RHOS.end(), EST_RENSEIGNE_DOUBLE);
  std::int32_t materiau_courant = 0;
  for (const std::int32_t materiau : t.LES_MATERIAUX_CABLES) {
    // Comparing with the previous material is enough to skip repeats because the list is sorted:
    // 4, 7, 7 leads to two permanent states. Starting from 0 relies on no material having that
    // number.
    if (materiau == materiau_courant) continue;
    materiau_courant = materiau;
    // Both moduli are read under the load limit state, and a null modulus of the main material
    // stops the run here, before this material's permanent state is touched.
    const double n = coefficient_equivalence(module_initial(materiau, etat_charge_sc2),
                                             module_initial(numero_materiau_principal_sc2, etat_charge_sc2));
    SC2_STATUT statut;
    // When the effort gives no weight at all, the caller can ask to keep the one already held by
    // the section. With 0.5 in force, lien is 0.5 if reprendre_ponderation is true and 0.0
    // otherwise; one given weight is enough to use the mean instead.
    const double lien =
        sans_rho && reprendre_ponderation ? ponderation_en_vigueur(numero_section_sc2, materiau) : rho;
    // This has to precede SC2_ETAT_PERMANENT: it stops the run on zones that the recomputation
    // could not bring back to state zero.
    controler_etat_permanent(numero_section_sc2, materiau, etat_precontrainte_sc2, etat_charge_sc2);
    SC2_ETAT_PERMANENT(numero_section_sc2, materiau, etat_precontrainte_sc2, etat_charge_sc2, n, 0.0, lien, statut);
    KVO_VERIFIER_STATUT(statut, "SC2_ETAT_PERMANENT");
  }
  // The mean of the effort's own weights is returned, even where a weight read back from the
  // section was used above.
  return rho;
}

// The coating check is tied to these three serviceability labels; any other label, ELU_DURABLE for
// instance, gives false.
bool etat_limite_enrobage(std::string_view label_etat_limite) {
  return text::same(label_etat_limite, "ELS_CAR") || text::same(label_etat_limite, "ELS_FRE") ||
         text::same(label_etat_limite, "ELS_QP");
}

void justifier_zones_enrobage(std::string_view nom_section, std::int32_t numero_section_sc2,
                              const CoupleEtatLimite& charge, std::span<const std::string> noms_cables,
                              std::span<const std::int32_t> zones_cables, std::span<const double> rhos,
                              const std::array<double, 3>& deformee, TexteEnrobage texte, bool& justifie) {
  UTL_02_ECRIRE_TITRE("Justification zone d'enrobage des cables injectes", 3);
  UTL_02_DEBUT_PUCE();
  // The shortest list bounds the loop, so k is valid in all three.
  const std::size_t n = std::min({noms_cables.size(), zones_cables.size(), rhos.size()});
  // A cable listed again is checked again under the same plane: a cable
  // already found justified would write nothing more, so it is not examined
  // twice (the lists of a phased entry name a cable once per combination).
  std::vector<std::size_t> justifies;
  // Two entries are the same cable when both zone and name agree. Only justified cables are
  // recorded, so one that failed is checked and reported again each time it is listed.
  const auto deja_justifie = [&](std::size_t k) {
    return std::any_of(justifies.begin(), justifies.end(), [&](std::size_t i) {
      return zones_cables[i] == zones_cables[k] && noms_cables[i] == noms_cables[k];
    });
  };
  // Whether a cable was injected, and whether the check of one was made.
  bool injecte = false;
  bool verifie = false;
  for (std::size_t k = 0; k < n; ++k) {
    if (!EST_RENSEIGNE_DOUBLE(rhos[k])) continue;
    injecte = true;
    if (deja_justifie(k)) continue;
    bool cable_justifie = true;
    // The return value tells whether a check was made, and cable_justifie carries its verdict.
    // Keeping them apart lets the summary distinguish a check that passed from one that did not
    // take place.
    if (KVO_JUSTIFIER_ZONE_ENROBAGE_PRECONTRAINTE(nom_section, noms_cables[k], numero_section_sc2, zones_cables[k],
                                                  charge.numero_etat_limite, charge.LABEL_SITUATION,
                                                  charge.LABEL_ETAT_LIMITE, deformee, cable_justifie))
      verifie = true;
    if (cable_justifie) {
      justifies.push_back(k);
    } else {
      // justifie can only be lowered here, not set to true, so the caller must initialise it and a
      // false from an earlier check is kept. Such a false also selects the last message below once
      // a cable has been checked.
      justifie = false;
    }
  }
  const bool retour = texte == TexteEnrobage::RetourEtatZero;
  const std::string resultat = retour ? "Résultat : " : "";
  if (!verifie) {
    // A check that examined no cable says so, whatever the verdict of the
    // effort, which it leaves as it is.
    const std::string pourquoi = injecte ? "(aucun coefficient ENRO pour cet etat limite)" : "(aucun cable injecte)";
    UTL_02_ECRIRE_PUCE(resultat + "Zone d'enrobage de precontrainte : verification non faite " + pourquoi);
    console().list({"==> Zone d'enrobage de precontrainte : verification non faite " + pourquoi});
  } else if (justifie) {
    UTL_02_ECRIRE_PUCE(resultat + "Toutes les zones d'enrobage de precontainte sont justifiees");
    console().list({"==> Zone d'enrobage de precontrainte : Toutes les zones sont justifiees"});
  } else {
    // The summary bullet for a failure belongs to the return-to-zero text alone; with the other
    // text this branch writes only the console line.
    if (retour) UTL_02_ECRIRE_PUCE("Résultat : Certaines zones d'enrobage de precontainte ne sont pas justifiees");
    console().list({"==> Zone d'enrobage de precontrainte : Certaines zones ne sont pas justifiees"});
  }
  UTL_02_FIN_PUCE();
}

EffortsPQ efforts_p_q(const CalculEntree& c) {
  EffortsPQ e;
  // The flag decides which side the permanent efforts G join. In post-tension they combine with
  // the prestress, so p is G+P and q is Q alone; otherwise p is P alone and q is G+Q.
  if (c.post_tension) {
    e.p = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(c.nom_section, c.nom_sollicitations, c.i);
    e.q = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(c.nom_section, c.nom_sollicitations, c.i, "Q");
  } else {
    e.p = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(c.nom_section, c.nom_sollicitations, c.i, "P");
    e.q = KVO_GET_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(c.nom_section, c.nom_sollicitations, c.i);
  }
  return e;
}

NombresEffortsEntree KVO_COMPTER_EFFORTS_ENTREE(std::string_view nom_section, std::string_view nom_sollicitations,
                                                std::int32_t i, bool post_tension) {
  // The branches must mirror those of efforts_p_q, the first number counting p and the second q,
  // or the counts would no longer match the lists read for the same entry.
  if (post_tension)
    return {KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GP(nom_section, nom_sollicitations, i),
            KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section, nom_sollicitations, i, "Q")};
  return {KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_PONDERES(nom_section, nom_sollicitations, i, "P"),
          KVO_GET_NB_EFFORTS_ETAT_LIMITE_SOLLICITATIONS_GQ(nom_section, nom_sollicitations, i)};
}

TensionsEffort tendre_cables_effort(const CalculEntree& calcul, const KVO_EFFORT& p,
                                    std::string_view message_longueurs) {
  // Without tensions the lists come back empty and lier_cables does nothing with them, so a caller
  // can chain the two steps without testing the effort.
  if (VECTOR_NOMBRE(p.m_les_tensions) < 1) return {};
  TensionsEffort t = lire_tensions_effort(calcul.nom_section, calcul.numero_section, p, message_longueurs);
  tendre_cables(calcul.numero_section, calcul.precontrainte.numero_etat_limite, calcul.precontrainte_iso_incluse, t);
  return t;
}

void lier_cables(const CalculEntree& calcul, const TensionsEffort& tensions, const std::array<double, 3>& deformee,
                 bool reprendre_ponderation) {
  if (tensions.nombre() == 0) return;
  // Weighted injection needs only the cables and the plane. The return to state zero also needs
  // the main material and both limit states, because it goes from the prestress law to the load
  // law; the mean weight it returns is not passed on.
  if (!calcul.retour()) {
    injecter_cables_ponderes(calcul.numero_section, tensions, deformee);
    return;
  }
  retour_etat_zero(calcul.numero_section, calcul.numero_materiau_principal, calcul.precontrainte.numero_etat_limite,
                   calcul.charge.numero_etat_limite, tensions, deformee, reprendre_ponderation);
}

}  // namespace kvo
