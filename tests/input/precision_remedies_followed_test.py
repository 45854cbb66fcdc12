#!/usr/bin/env python3
"""The remedies of the precision warnings, followed as a user would, give a
run that says nothing and prints what the run with D prints.

The data cases and examples are moved 1,000 m and 10 km by
scripts/far_corpus.py (coordinates, and the efforts carried, written
without D); each run's remedies are followed literally (each word named
written with D at the value named, a general remedy for every number of its
kind), and the run made again. Each file must say nothing in at most two
runs, that run printing every figure of the run moved with D (every effort
written with D too: the study as written whole).

    precision_remedies_followed_test.py <kvo> <source folder> [--whole]

Without --whole, a sample: one file of each kind of section and block
(circle, polygon, box, layered bars, plate, phased set, design, CISA,
A_PO) and the cases of the remedies; with --whole, every file.
"""
import os
import sys

# One of each kind, and the cases whose remedies are followed by hand.
ECHANTILLON = [
    r'precision_.*_remedes\.kvo',        # the pole, the 10 km circle, the CISA plate
    r'precision_cercle_efforts_1000m\.kvo',  # circle, REPE GEOM
    r'precision_combinaison_13m\.kvo',   # polygon, combinations
    r'dime_phases\.kvo',                 # phased set, design
    r'cisa_ame_1000m\.kvo',              # plate (CISA)
    r'effort_borne_dime_a_po_pondere\.kvo',  # A_PO
    r'dime_caisson_quatre_zones\.kvo',   # box, design under 40 efforts
]


def main(arguments):
    if len(arguments) < 2:
        print(__doc__)
        return 2
    kvo, racine = arguments[0], arguments[1]
    sys.path.insert(0, os.path.join(racine, 'scripts'))
    import far_corpus
    commun = ['--kvo', kvo, '--root', racine, '--efforts-d', '--check-remedies',
              '--jobs', os.environ.get('KVO_REMEDIES_JOBS', '2')]
    if '--whole' in arguments[2:]:
        return far_corpus.main(commun + ['--offsets', '1000', '10000'])
    return far_corpus.main(commun + ['--offsets', '1000', '10000', '--only', '(' + '|'.join(ECHANTILLON) + ')$'])


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
