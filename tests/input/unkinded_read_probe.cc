// A block's read of a real, compiled (never linked) by the tests of
// tests/input/CMakeLists.txt: with its kind it compiles; without one, in
// any form, it does not. SONDE chooses the read.
#include "input/typed_reads.h"
#if SONDE == 4
#include "input/unkinded_reads.h"
#endif

namespace kvo {

bool lire_apres(double& valeur, bool& erreur, void (*lire)(double&, bool&));

void sonde(double& valeur, float& simple, bool& erreur) {
  (void)simple;
#if SONDE == 0
  // The kinded read.
  AND_LIRE_REEL_D(valeur, Grandeur::coordonnee, "Y", erreur);
#elif SONDE == 1
  // Without a kind, the call wrapped over two lines.
  AND_LIRE_REEL_D(valeur,
                  erreur);
#elif SONDE == 2
  // Without a kind, handed over to another function.
  lire_apres(valeur, erreur, AND_LIRE_REEL_D);
#elif SONDE == 3
  // The single-precision read.
  AND_LIRE_REEL(simple, erreur);
#else
  // The data reader's own header, included by a block.
  AND_LIRE_REEL_D(valeur, erreur);
#endif
}

}  // namespace kvo
