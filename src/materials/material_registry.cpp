/*
 * Turns each MATE block into a material of the registry and writes registered materials to the
 * note on EDIT MATE. The steps common to all kinds are done here, then the kind's virtual DECODER
 * or EDITER takes over. The registry and the kind table live in the materials context.
 */
#include "materials/material_registry.h"

#include <memory>
#include <string>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "input/typed_reads.h"
#include "materials/concrete.h"
#include "materials/materials_context.h"
#include "protocol/block_table.h"
#include "protocol/block_words.h"

namespace kvo {

namespace {

void creer_registre(MaterialsContext& m) {
  // Called by each MATE block but acts once, so later blocks append to the same vector.
  if (!m.registre_a_creer) return;
  VECTOR_CREER(m.MOD_LES_MATERIAUX, "Kvo_Mod_Les_materiaux", KVO_MATERIAU_BETON_EC{}, std::nullopt, true);
  m.registre_a_creer = false;
}

// The available kind of the word (first 4 letters); null when none.
const MaterialKind* kind_of(const MaterialsContext& m, std::string_view mot) {
  for (const MaterialKind& kind : m.kinds)
    if (same_keyword(mot, kind.word)) return kind.available() ? &kind : nullptr;
  return nullptr;
}

// Writes the material to the note; the command errors raised meanwhile (its
// law drawings) reach the run's error flag.
void editer(KVO_MATERIAU& materiau, bool& erreur) {
  MaterialsContext& m = materials();
  // EDITER takes no flag, so the flag travels through the context. Copying it in first keeps an
  // error raised by an earlier material of a TOUS listing.
  m.erreur_edition = erreur;
  materiau.EDITER();
  erreur = m.erreur_edition;
}

void decoder_bloc(BlockRun& /*run*/, bool& erreur) { KVO_DECODER_CREER_MATERIAU(erreur); }
void editer_bloc(BlockRun& /*run*/, bool& erreur) { KVO_EDITER_MATERIAUX(erreur); }

}  // namespace

void KVO_DECODER_CREER_MATERIAU(bool& erreur) {
  MaterialsContext& m = materials();
  creer_registre(m);

  std::string mot;
  AND_LIRE_DEB_NOM(mot, static_cast<int>(kKeywordLetters), erreur);
  if (erreur) return;
  const MaterialKind* kind = kind_of(m, mot);
  if (kind == nullptr) {
    KVO_ATTRIBUT_INCORRECT(mot, erreur);
    return;
  }

  std::string nom;
  // A name longer than 32 letters is refused: cut, it could name another
  // material.
  AND_LIRE_NOM(nom, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  // Tested before anything is appended, so a refused name takes no position and no number.
  if (materiau_du_registre(nom) != nullptr) {
    KVO_ASSERT_COMMANDE(false, " Materiau deja defini : " + nom, erreur);
    return;
  }

  // The made material is a temporary that ends with this statement; the lines below must work on
  // the stored element.
  VECTOR_AJOUTER(m.MOD_LES_MATERIAUX, *kind->make_material());
  KVO_MATERIAU& materiau = KVO_PT_MATERIAU(VECTOR_POINTER_DERNIER(m.MOD_LES_MATERIAUX));
  // The vector has to exist before DECODER appends situations to it. The default situation is its
  // model and fixes the kind it accepts.
  VECTOR_CREER(materiau.m_les_situations, nom + "_m_les_situations", *kind->make_situation());
  materiau.SET_NOM_MATERIAU(nom);
  if (EST_RENSEIGNE_INTEGER(kind->code)) materiau.SET_TYPE_MATERIAU(kind->code);
  // The count after the append is the material's own position: the third material gets number 3.
  materiau.SET_NUMERO_MATERIAU_SC2(VECTOR_NOMBRE(m.MOD_LES_MATERIAUX));
  materiau.DECODER(erreur);
}

void KVO_EDITER_MATERIAUX(bool& erreur) {
  MaterialsContext& m = materials();
  std::string nom;
  AND_LIRE_NOM(nom, static_cast<int>(LONGUEUR_NOM), erreur);
  if (erreur) return;
  if (!same_keyword(nom, "TOUS")) {
    KVO_MATERIAU* materiau = materiau_du_registre(nom);
    KVO_ASSERT_COMMANDE(materiau != nullptr, " Materiau non defini : " + nom, erreur);
    // The command assertion raises the flag and returns, so the pointer is tested again.
    if (materiau != nullptr) editer(*materiau, erreur);
    return;
  }
  // An error does not end the loop: the remaining materials are still written.
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(m.MOD_LES_MATERIAUX); ++i)
    editer(KVO_PT_MATERIAU(VECTOR_POINTER(m.MOD_LES_MATERIAUX, i)), erreur);
}

void register_materials_blocks() {
  register_block_routine("MATE", &decoder_bloc);
  register_edit_routine("MATE", &editer_bloc);
}

}  // namespace kvo
