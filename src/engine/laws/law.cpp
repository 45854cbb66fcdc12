/*
 * Creates, changes, copies and compares stress-strain laws, and keeps them in the keyed list held
 * by engine(). GBD_LOI_CREER checks the tables and fills a law; the hole type and strain bounds
 * are then set on it, and GBD_LOI_LST_AJOUTER hands it to the list. Searching and removing go
 * through a temporary law that carries only the two key numbers, which GBD_LOI_COMPARER orders.
 * Refusals detected here are passed to ERR_TRAITER under the routine's own name as well as
 * returned in the status.
 */
#include "engine/laws/law.h"
#include "engine/store/routine_names.h"

#include <cmath>
#include <new>
#include <utility>

#include "core/channel.h"
#include "core/stop.h"
#include "engine/store/context.h"

namespace kvo {

namespace {

// Position (from 1) of the smallest difference between successive interval
// starts from the second on, when one is not positive; 0 when they all
// increase. A difference that is not a number counts as the smallest.
std::int32_t LOC_INTERVALLE_FAUTIF(std::span<const double> e) {
  // The first start bounds nothing and is left out, so a difference needs at least three starts.
  if (e.size() < 3) return 0;
  std::size_t k0 = 0;
  double plus_petite = e[2] - e[1];
  // Written as a negation so that a difference that is not a number also counts as invalid.
  bool invalide = !(plus_petite > 0.0);
  for (std::size_t k = 1; k + 2 < e.size(); ++k) {
    const double d = e[k + 2] - e[k + 1];
    if (!(d > 0.0)) invalide = true;
    // The strict comparison keeps the first of equal differences, and the first NaN found is never
    // displaced. Starts 0, 1, 3, 2, 2.5 give differences 2, -1, 0.5, so k0 ends at 1 and the
    // result is 2.
    if (!std::isnan(plus_petite) && (std::isnan(d) || d < plus_petite)) {
      k0 = k;
      plus_petite = d;
    }
  }
  return invalide ? static_cast<std::int32_t>(k0 + 1) : 0;
}

// Fills just the fields that GBD_LOI_COMPARER reads, which is enough for a search key. The result
// refers to the caller's object and must not outlive it.
GBD_LOI& LOC_CLE(GBD_LOI& cle, std::int32_t num_materiau, std::int32_t num_etat_lim) {
  cle.NUM_MATERIAU = num_materiau;
  cle.NUM_ETAT_LIM = num_etat_lim;
  return cle;
}

}  // namespace

// Negative sizes become 0 before the product is formed, and the product is taken in size_t so that
// it cannot overflow 32 bits. This relies on both sizes being declared before valeurs_.
GBD_LOI_COEFFS::GBD_LOI_COEFFS(std::int32_t lignes, std::int32_t colonnes)
    : lignes_(lignes < 0 ? 0 : lignes),
      colonnes_(colonnes < 0 ? 0 : colonnes),
      valeurs_(static_cast<std::size_t>(lignes_) * static_cast<std::size_t>(colonnes_), 0.0) {}

void GBD_LOI_VIDE(GBD_LOI& loi, std::optional<std::int32_t> num_materiau, std::optional<std::int32_t> num_etat_lim) {
  loi = GBD_LOI{};
  if (num_materiau) loi.NUM_MATERIAU = *num_materiau;
  if (num_etat_lim) loi.NUM_ETAT_LIM = *num_etat_lim;
}

void GBD_LOI_FIXER_NUMEROS(GBD_LOI& loi, std::int32_t num_materiau, std::int32_t num_etat_lim) {
  loi.NUM_MATERIAU = num_materiau;
  loi.NUM_ETAT_LIM = num_etat_lim;
}

void GBD_LOI_CREER(std::int32_t num_materiau, std::int32_t num_etat_lim, std::span<const double> epsilons,
                   const GBD_LOI_COEFFS& coeffs, GBD_LOI& loi, SC2_STATUT& statut) {
  // The target is emptied before the arguments are read, so epsilons and coeffs must not refer to
  // the tables of loi itself.
  GBD_LOI_VIDE(loi);
  statut = {};
  const auto n = static_cast<std::int32_t>(epsilons.size());
  const std::int32_t degre = coeffs.degre();
  if (n == 0) {
    statut = {ERR_NBRE_INT_LOI, 0};
  } else if (degre < 0 || degre > LOI_DEGRE_MAX) {
    statut = {ERR_DEGRE_LOI, degre};
  } else if (coeffs.colonnes() != n) {
    statut = {ERR_DIM_TAB, n};
  } else if (const std::int32_t k0 = LOC_INTERVALLE_FAUTIF(epsilons); k0 != 0) {
    statut = {ERR_DEF_LOI, k0};
  } else {
    try {
      // Both copies, which may run out of memory, are made before the law is touched; the moves
      // after them do not allocate.
      std::vector<double> debuts(epsilons.begin(), epsilons.end());
      GBD_LOI_COEFFS table = coeffs;
      loi.EPSILONS = std::move(debuts);
      loi.COEFFS = std::move(table);
      loi.NUM_MATERIAU = num_materiau;
      loi.NUM_ETAT_LIM = num_etat_lim;
    } catch (const std::bad_alloc&) {
      GBD_LOI_VIDE(loi);
      statut = {ERR_ALLOC, 0};
    }
  }
  if (statut.code != 0) ERR_TRAITER(routine_name::GBD_LOI_Creer, statut);
}

// The reset leaves both key numbers undefined, so they must be set with GBD_LOI_FIXER_NUMEROS
// before the law can be found by number.
void GBD_LOI_MECA(GBD_LOI& loi) {
  GBD_LOI_VIDE(loi);
  try {
    loi.EPSILONS.assign(1, 0.0);
    GBD_LOI_COEFFS table(2, 1);
    table(0, 0) = 0.0;
    table(1, 0) = 1.0;
    loi.COEFFS = std::move(table);
  } catch (const std::bad_alloc&) {
    // Without memory the law stays empty; the failure is recorded (and ends
    // the run in print-and-stop mode).
    GBD_LOI_VIDE(loi);
    SC2_STATUT statut{ERR_ALLOC, 0};
    ERR_TRAITER(routine_name::GBD_LOI_Meca, statut);
  }
}

std::int32_t GBD_LOI_NUM_MATERIAU(const GBD_LOI& loi) { return loi.NUM_MATERIAU; }

std::int32_t GBD_LOI_NUM_ETAT_LIM(const GBD_LOI& loi) { return loi.NUM_ETAT_LIM; }

std::int32_t GBD_LOI_NBRE_INTERV(const GBD_LOI& loi) { return static_cast<std::int32_t>(loi.EPSILONS.size()); }

std::int32_t GBD_LOI_DEGRE(const GBD_LOI& loi) { return loi.COEFFS.degre(); }

void GBD_LOI_FIXER_TYPE_TROU(GBD_LOI& loi, std::int32_t type_trou, SC2_STATUT& statut) {
  if (type_trou < TYPE_TROU_MIN || type_trou > TYPE_TROU_MAX) {
    statut = {ERR_TYPE_TROU, type_trou};
    ERR_TRAITER(routine_name::GBD_LOI_Fixer_Type_Trou, statut);
    return;
  }
  loi.TYPE_TROU = type_trou;
  statut = {};
}

std::int32_t GBD_LOI_TYPE_TROU(const GBD_LOI& loi) { return loi.TYPE_TROU; }

void GBD_LOI_FIXER_BORNES(GBD_LOI& loi, std::optional<double> basse, std::optional<double> haute,
                          SC2_STATUT& statut) {
  const double b = basse.value_or(ENGINE_NON_DONNE);
  const double h = haute.value_or(ENGINE_NON_DONNE);
  // The order is tested only when both bounds are real, since the marker is not a strain. Equal
  // bounds are refused too, and a refusal keeps the previous pair.
  if (b != ENGINE_NON_DONNE && h != ENGINE_NON_DONNE && b >= h) {
    statut = {ERR_BORNES_LOI, 0};
    ERR_TRAITER(routine_name::GBD_LOI_Fixer_Bornes, statut);
    return;
  }
  loi.BORNES = {b, h};
  statut = {};
}

void GBD_LOI_COPIER(GBD_LOI& cible, const GBD_LOI& source, std::int32_t* statut) {
  if (&cible == &source) {
    if (statut != nullptr) *statut = 0;
    return;
  }
  try {
    // The new tables are made before anything changes, so that a failure
    // leaves the target as it was.
    std::vector<double> debuts;
    GBD_LOI_COEFFS table;
    // A source without intervals leaves both temporaries empty, and moving them in frees the
    // target's old tables.
    if (!source.EPSILONS.empty()) {
      debuts = source.EPSILONS;
      table = source.COEFFS;
    }
    cible.EPSILONS = std::move(debuts);
    cible.COEFFS = std::move(table);
  } catch (const std::bad_alloc&) {
    SC2_STATUT echec{ERR_ALLOC, 0};
    ERR_TRAITER(routine_name::GBD_LOI_Copier, echec);
    if (statut != nullptr) {
      *statut = ERR_ALLOC;
      return;
    }
    // Without a status pointer the caller could not learn that the copy failed.
    console().list({"Erreur fatale GBD_LOI_Copier."});
    stop_without_code("Erreur fatale GBD_LOI_Copier.");
  }
  // Reached only once the tables are in place, so key, hole type and bounds never change without
  // them.
  cible.NUM_MATERIAU = source.NUM_MATERIAU;
  cible.NUM_ETAT_LIM = source.NUM_ETAT_LIM;
  cible.TYPE_TROU = source.TYPE_TROU;
  cible.BORNES = source.BORNES;
  if (statut != nullptr) *statut = 0;
}

int GBD_LOI_COMPARER(const GBD_LOI& a, const GBD_LOI& b) {
  // The limit state decides first: limit state 1 with material 9 sorts before limit state 2 with
  // material 1.
  if (a.NUM_ETAT_LIM != b.NUM_ETAT_LIM) return a.NUM_ETAT_LIM < b.NUM_ETAT_LIM ? -1 : 1;
  if (a.NUM_MATERIAU != b.NUM_MATERIAU) return a.NUM_MATERIAU < b.NUM_MATERIAU ? -1 : 1;
  return 0;
}

void GBD_LOI_LST_AJOUTER(const GBD_LOI& loi, SC2_STATUT& statut) {
  // The switch is read at each addition, so changing it affects later additions only.
  const auto doublon = engine().PAR_REDEFINITION ? lst_detail::Doublon::REMPLACER_AVEC_STATUT
                                                 : lst_detail::Doublon::REFUSER;
  lst_detail::LOC_AJOUTER(engine().laws, loi, doublon, ERR_LOI_EXISTE, loi.NUM_MATERIAU, routine_name::GBD_LOI_LST_Ajouter,
                          statut);
}

GBD_LOI* GBD_LOI_LST_CHERCHER(std::int32_t num_materiau, std::int32_t num_etat_lim, SC2_STATUT& statut) {
  GBD_LOI cle;
  return lst_detail::LOC_CHERCHER(engine().laws, LOC_CLE(cle, num_materiau, num_etat_lim), ERR_NON_LOI,
                                  num_materiau, routine_name::GBD_LOI_LST_Chercher, statut);
}

void GBD_LOI_LST_SUPPRIMER(std::int32_t num_materiau, std::int32_t num_etat_lim, SC2_STATUT& statut) {
  GBD_LOI cle;
  lst_detail::LOC_SUPPRIMER(engine().laws, LOC_CLE(cle, num_materiau, num_etat_lim), ERR_NON_LOI,
                            num_materiau, routine_name::GBD_LOI_LST_Chercher, routine_name::GBD_LOI_LST_Supprimer, true, statut);
}

void GBD_LOI_LST_QUITTER() {
  // The list is emptied before the pool is released; pointers obtained from the list are invalid
  // afterwards.
  LST_VIDER(engine().laws);
  const GBD_LOI vide;
  LST_QUITTER(&vide);
}

std::int32_t GBD_LOI_LST_NBRE() { return LST_LONGUEUR(engine().laws); }

GBD_LOI* GBD_LOI_LST_PREMIERE() { return LST_PREMIER(engine().laws); }

// The position is kept in the list, so nested walks disturb each other. With two laws, the first
// call after GBD_LOI_LST_PREMIERE gives the second law and the next gives it again with the flag
// set; a loop must test the flag before using the result.
GBD_LOI* GBD_LOI_LST_SUIVANTE(bool* fin) { return LST_SUIVANT(engine().laws, fin); }

}  // namespace kvo
