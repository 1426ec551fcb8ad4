#!/usr/bin/env python3
"""Writes the demo's own XSD files from the monthly layout descriptions.

The court's XSD files are not shipped; the demo municipality gets schemas
written by us from the same descriptions (src/layouts/monthly/*.def) that
the typed bindings are generated from, so "Validar" and the import of
another entity's file work out of the box. They are lax where the layouts
leave room (every element optional, texts as xs:string) but keep the
namespaces, the nesting and the order of the elements as the generators
write them, with the root and record names of months 13 and 14.

Run after changing a description:  python3 tools/demo/xsd/gerar_xsd.py
With --check it writes nothing and fails when a stored file differs from
what it would write (a test runs it so).
The files land beside this script, one folder per court folder, named with
"ANO" where the court's names carry the layout year; the demo tool installs
them under the names of the demo's layout year. The generated files are
listed in esquemas.qrc.
"""
import os
import re
import shlex
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..', '..'))
DEFS = os.path.join(ROOT, 'src', 'layouts', 'monthly')
COURT = 'http://www.tce.sp.gov.br'
XS = 'http://www.w3.org/2001/XMLSchema'

HEADER = ('<!-- Esquema próprio do projeto VOXA para o município de demonstração, escrito a partir\n'
          '     dos layouts mensais. NÃO é o esquema oficial do Tribunal de Contas: para validar\n'
          '     arquivos a entregar, instale os arquivos XSD do Tribunal no lugar deste. -->\n')

SIMPLE = {'T': 'xs:string', 'I': 'xs:integer', 'U': 'xs:integer', 'J': 'xs:integer',
          'M': 'xs:decimal', 'D': 'xs:date'}

# Lists whose items the generator writes in the order of the month's records,
# the kinds mixed.
MIXED = {'ListaCadastros_t'}

# Companion schemas of the shared namespaces, one file each, installed in
# every folder beside the layouts that import them.
COMPANIONS = {'generico': 'AUDESP_GENERICO.XSD', 'auxiliar': 'AUDESP_AUXILIAR.XSD'}


def parse(path):
    layout = {'ns': {}, 'types': {}, 'groups': {}}
    rows = None
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0]
            t = shlex.split(line)
            if not t:
                continue
            k = t[0]
            if k == 'root':
                layout['root'] = (t[1], t[2])
            elif k == 'ns':
                uri = t[2].rstrip()
                layout['ns']['' if t[1] == '-' else t[1]] = COURT + uri if uri.startswith('/') else uri
            elif k in ('namespace', 'folder'):
                layout[k] = t[1]
            elif k == 'group':
                rows = layout['groups'].setdefault(t[1], [])
            elif k == 'type':
                base = t[3] if len(t) == 4 else None
                rows = []
                layout['types'][t[1]] = (base, rows)
            elif k.startswith('+'):
                rows.extend(layout['groups'][k[1:]])
            elif k in SIMPLE:
                rows.extend((k, tag, None) for tag in t[1:])
            elif k in ('@T', '@I'):
                rows.append((k, t[1], None))
            elif k in ('C', 'L'):
                rows.append((k, t[1], t[2]))
            else:
                sys.exit(f'{path}: unknown statement {k}')
    return layout


def all_rows(layout, type_name):
    base, rows = layout['types'][type_name]
    return (all_rows(layout, base) if base else []) + rows


def split(tag, parent_prefix):
    # A bare tag is written in its parent's namespace.
    return tag.split(':', 1) if ':' in tag else (parent_prefix, tag)


class Schemas:
    """The main schema of one layout and the globals of the shared namespaces."""

    def __init__(self, globals_):
        self.globals = globals_  # uri -> {local name: declaration body}

    def content(self, layout, type_name, prefix, target, renames, indent):
        rows = all_rows(layout, type_name)
        pad = ' ' * indent
        group = 'choice minOccurs="0" maxOccurs="unbounded"' if type_name in MIXED else 'sequence'
        out = [f'{pad}<xs:complexType>', f'{pad}  <xs:{group}>']
        for kind, tag, sub in rows:
            if kind.startswith('@'):
                continue
            p, local = split(tag, prefix)
            uri = layout['ns'][p]
            many = ' maxOccurs="unbounded"' if kind == 'L' else ''
            if uri == target:
                name = renames(local)
                if sub:
                    out.append(f'{pad}    <xs:element name="{name}" minOccurs="0"{many}>')
                    out += self.content(layout, sub, p, target, renames, indent + 6)
                    out.append(f'{pad}    </xs:element>')
                else:
                    out.append(f'{pad}    <xs:element name="{name}" type="{SIMPLE[kind]}" minOccurs="0"{many}/>')
            else:
                self.declare(layout, uri, local, kind, sub, p)
                out.append(f'{pad}    <xs:element ref="{short(uri)}:{local}" minOccurs="0"{many}/>')
        out.append(f'{pad}  </xs:{group.split()[0]}>')
        for kind, tag, _ in rows:
            if kind.startswith('@'):
                out.append(f'{pad}  <xs:attribute name="{tag}" type="{SIMPLE[kind[1]]}"/>')
        out.append(f'{pad}</xs:complexType>')
        return out

    def declare(self, layout, uri, local, kind, sub, prefix):
        table = self.globals.setdefault(uri, {})
        if sub:
            body = '\n'.join(self.content(layout, sub, prefix, uri, same, 4))
        else:
            body = SIMPLE[kind]
        old = table.get(local)
        if old is None or old == body:
            table[local] = body
        elif old.startswith('xs:') and body.startswith('xs:'):
            table[local] = 'xs:string'  # typed differently by two layouts
        else:
            sys.exit(f'{local}: two different contents in {uri}')


def short(uri):
    return uri.rsplit('/', 1)[1]


def schema_text(target, body, imports):
    ns = ''.join(f'\n    xmlns:{short(u)}="{u}"' for u in sorted(imports))
    imp = ''.join(f'  <xs:import namespace="{u}" schemaLocation="{COMPANIONS[short(u)]}"/>\n'
                  for u in sorted(imports))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n' + HEADER +
            f'<xs:schema xmlns:xs="{XS}" targetNamespace="{target}"{ns}\n'
            '    elementFormDefault="qualified" attributeFormDefault="unqualified">\n' + imp + body +
            '</xs:schema>\n')


def used_namespaces(lines):
    return {f'{COURT}/audesp/xml/{m}' for m in re.findall(r'ref="(\w+):', '\n'.join(lines))}


# (description, folder, base name, month kind)
FILES = [
    ('CadastrosContabeis.def', 'cadcontabeis', 'AUDESP_CADASTROSCONTABEIS', ''),
    ('BalanceteContabil.def', 'dadoscontabeis', 'AUDESP_CONTASCONTABEIS', ''),
    ('BalanceteContabil.def', 'dadoscontabeis', 'AUDESP_CONTASCONTABEIS_13', '_13'),
    ('BalanceteContabil.def', 'dadoscontabeis', 'AUDESP_CONTASCONTABEIS_14', '_14'),
    ('ContasCorrentes.def', 'dadoscontabeis', 'AUDESP_CONTASCORRENTES', ''),
    ('ContasCorrentes.def', 'dadoscontabeis', 'AUDESP_CONTASCORRENTES_13', '_13'),
    ('ContasCorrentes.def', 'dadoscontabeis', 'AUDESP_CONTASCORRENTES_14', '_14'),
    ('ConciliacoesBancarias.def', 'conciliacoes', 'AUDESP_CONCILIACOESBANCARIASMENSAIS', ''),
    ('FundosInvestimento.def', 'fundosinvestimento', 'AUDESP_FUNDOS_INVESTIMENTO', ''),
    ('CadastroFundosInvestimento.def', 'fundosinvestimento', 'AUDESP_CADASTRO_FUNDOS_INVESTIMENTO', ''),
]


def same(name):
    return name


def renames_of(layout, kind):
    """Month 14 of the contas-correntes: the file writer suffixes "_14" to every
    element whose name ends with the record list's name or a record's name."""
    if kind != '_14' or layout['namespace'] != 'contascorrentes':
        return same
    ends = ['ContasCorrentes'] + [tag for k, tag, _ in all_rows(layout, 'ListaContasCorrentes_t') if k == 'L']
    return lambda name: name + kind if any(name.endswith(e) for e in ends) else name


def main():
    globals_ = {}
    folders = {}
    for def_file, folder, base, kind in FILES:
        layout = parse(os.path.join(DEFS, def_file))
        root_tag, root_type = layout['root']
        target = layout['ns']['']
        s = Schemas(globals_)
        lines = [f'  <xs:element name="{root_tag}{kind}">']
        lines += s.content(layout, root_type, '', target, renames_of(layout, kind), 4)
        lines.append('  </xs:element>')
        imports = used_namespaces(lines)
        folders.setdefault(folder, set()).update(imports)
        write(os.path.join(HERE, folder, base + '_ANO_A.XSD'), schema_text(target, '\n'.join(lines) + '\n', imports))
    for folder, imports in folders.items():
        for uri in imports:
            body = ''
            for local, decl in sorted(globals_[uri].items()):
                if decl.startswith('xs:'):
                    body += f'  <xs:element name="{local}" type="{decl}"/>\n'
                else:
                    body += f'  <xs:element name="{local}">\n{decl}\n  </xs:element>\n'
            write(os.path.join(HERE, folder, COMPANIONS[short(uri)]), schema_text(uri, body, set()))


    files = sorted(os.path.relpath(os.path.join(d, f), HERE) for d, _, fs in os.walk(HERE)
                   for f in fs if f.endswith('.XSD'))
    write(os.path.join(HERE, 'esquemas.qrc'),
          '<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/voxa/demo/xsd">\n' +
          ''.join(f'  <file>{f}</file>\n' for f in files) + '</qresource>\n</RCC>\n')


CHECK = '--check' in sys.argv[1:]
STALE = []


def write(path, text):
    if CHECK:
        try:
            with open(path, encoding='utf-8', newline='') as f:
                same_text = f.read() == text
        except OSError:
            same_text = False
        if not same_text:
            STALE.append(os.path.relpath(path, ROOT))
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


if __name__ == '__main__':
    main()
    if STALE:
        sys.exit('Demo XSD files out of date (run tools/demo/xsd/gerar_xsd.py):\n  ' + '\n  '.join(STALE))
