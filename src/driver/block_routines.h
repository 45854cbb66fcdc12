// The routines of the other subsystems that the block loop and the EDIT
// block hand their blocks to. Each one reads its block from the term reader,
// up to and including its end keyword, and takes the run-wide error flag as
// its last argument.
//
// A block whose work is not built yet consumes nothing and reports its
// keyword as incorrect in this context, so that the run ends with stop code
// "1"; an EDIT of such objects finds none of them.
#pragma once

#include "driver/results_summary.h"

namespace kvo {

// MATE: decodes one material and registers it with its laws.
void KVO_DECODER_CREER_MATERIAU(bool& erreur);
// SECT: decodes one section and creates it in the engine.
void KVO_DECODER_CREER_SECTION(bool& erreur);
// SOLL: decodes one set of loadings of a section.
void KVO_DECODER_SOLLICITATIONS(bool& erreur);
// JUST: justifies a section under sets of loadings; feeds the summary.
void KVO_TRAITER_JUSTIFICATIONS(KVO_RECAPITULATIF& recapitulatif, bool& erreur);
// DIME: designs the reinforcement of a section; feeds the summary.
void KVO_TRAITER_DIMENSIONNEMENT(KVO_RECAPITULATIF& recapitulatif, bool& erreur);
// INTE: draws the interaction diagram of a section.
void KVO_TRAITER_INTERACTIONS(bool& erreur);
// CISA: shear and torsion results of a section.
void KVO_TRAITER_CISAILLEMENT(bool& erreur);

// EDIT SECT: a section name, or TOUT; writes and draws each section chosen.
void KVO_EDITER_DESSINER_SECTIONS(bool& erreur);
// EDIT MATE: a material name, or TOUS; writes each material chosen.
void KVO_EDITER_MATERIAUX(bool& erreur);
// EDIT SOLL: writes every set of loadings; reads nothing.
void KVO_EDITER_SOLLICITATIONS_SECTIONS();

// The routines that the block loop hands each block to, by keyword; tests
// put routines of their own in place.
struct RoutinesBlocs {
  void (*materiau)(bool&) = &KVO_DECODER_CREER_MATERIAU;
  void (*section)(bool&) = &KVO_DECODER_CREER_SECTION;
  void (*sollicitations)(bool&) = &KVO_DECODER_SOLLICITATIONS;
  void (*justifications)(KVO_RECAPITULATIF&, bool&) = &KVO_TRAITER_JUSTIFICATIONS;
  void (*dimensionnement)(KVO_RECAPITULATIF&, bool&) = &KVO_TRAITER_DIMENSIONNEMENT;
  void (*interactions)(bool&) = &KVO_TRAITER_INTERACTIONS;
  void (*cisaillement)(bool&) = &KVO_TRAITER_CISAILLEMENT;
};

}  // namespace kvo
