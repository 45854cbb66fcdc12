// The reads of a real without a kind: the data reader's own, under the
// kinded reads of typed_reads.h, and its tests'. A number read this way
// meets no bound and no check of its precision, so a block never reads one:
// outside the data reader (whose library and tests define
// KVO_LECTEUR_DONNEES) this header does not compile, and typed_reads.h
// declares none of these reads.
#pragma once

#ifndef KVO_LECTEUR_DONNEES
#error "input/unkinded_reads.h belongs to the data reader: a block reads a real with its kind (AND_LIRE_REEL_D with a Grandeur)"
#endif

#include <span>

#include "input/typed_reads.h"

namespace kvo {

// Integer, real or double, to single precision.
void AND_LIRE_REEL(float& valeur, bool& erreur);
// Integer, real or double, to double precision.
void AND_LIRE_REEL_D(double& valeur, bool& erreur);
// Fixed numbers of reals: reads each element, stopping at the first fault.
void AND_LIRE_N_REELS(std::span<float> valeurs, bool& erreur);
// An open list of reals: reads numbers while there is room; the first term
// that is not one is pushed back, without a message.
void AND_LIRE_REELS(std::span<float> valeurs, int& nombre, bool& erreur);

}  // namespace kvo
