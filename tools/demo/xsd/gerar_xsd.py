#!/usr/bin/env python3
"""Writes the demo's own XSD files from the layout descriptions.

The court's XSD files are not shipped; the demo municipality gets schemas
written by us from the same descriptions that the typed bindings are
generated from (src/layouts/monthly/*.def, src/layouts/procurement/*.def),
so "Validar" and the import of another entity's file work out of the box.
They are lax where the layouts leave room (every element optional, texts as
xs:string) but keep the namespaces, the nesting and the order of the
elements as the generators and the file writer write them: the root and
record names of months 13 and 14, the renamed tags of the licitação files.
The numeric kinds keep the form the files write: amounts, quantities,
percentages and unit values "0.00", integers as plain digits, dates
"YYYY-MM-DD"; each schema file defines the named types it uses.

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
MONTHLY = os.path.join(ROOT, 'src', 'layouts', 'monthly')
PROCUREMENT = os.path.join(ROOT, 'src', 'layouts', 'procurement')
COURT = 'http://www.tce.sp.gov.br'
XS = 'http://www.w3.org/2001/XMLSchema'

HEADER = ('<!-- Esquema próprio do projeto VOXA para o município de demonstração, escrito a partir\n'
          '     dos layouts. NÃO é o esquema oficial do Tribunal de Contas: para validar\n'
          '     arquivos a entregar, instale os arquivos XSD do Tribunal no lugar deste. -->\n')

# Each schema binds the prefix TYPES to its own target namespace, where it
# defines the named types below that it uses.
TYPES = 'tipo'
NAMED = {
    'Valor': ('xs:decimal', r'-?[0-9]+\.[0-9]{2}'),
    'Inteiro': ('xs:integer', r'-?[0-9]+'),
    'Data': ('xs:date', r'[0-9]{4}-[0-9]{2}-[0-9]{2}'),
}
SIMPLE = {'T': 'xs:string', 'I': TYPES + ':Inteiro', 'U': TYPES + ':Inteiro', 'J': TYPES + ':Inteiro',
          'M': TYPES + ':Valor', 'D': TYPES + ':Data', 'V': 'xs:string'}
ATTRIBUTE = {'T': 'xs:string', 'I': 'xs:integer'}


def is_simple(decl):
    return decl.startswith(('xs:', TYPES + ':'))

# Lists whose items the generator writes in the order of the month's records,
# the kinds mixed.
MIXED = {'ListaCadastros_t'}
# Runs of lists inside a type whose items come in the order they were read,
# the kinds mixed: the bidders of a price-registration record (CPF first).
MIXED_RUNS = {'RegistroPrecosSim_t': {'ns3:LicitanteCNPJ', 'ns3:LicitanteCPF', 'ns3:LicitanteEstrangeiro'}}


def tokens(line):
    return shlex.split(line.split('#', 1)[0])


# --- the monthly descriptions ---------------------------------------------

class Monthly:
    """A monthly layout: a bare tag is written in its parent's namespace."""

    def __init__(self, def_file, kind):
        self.ns, self.types, groups = {}, {}, {}
        rows = None
        path = os.path.join(MONTHLY, def_file)
        with open(path, encoding='utf-8') as f:
            for line in f:
                t = tokens(line)
                if not t:
                    continue
                k = t[0]
                if k == 'root':
                    self.root_tag, self.root_type = t[1] + kind, t[2]
                    self.root_prefix = ''
                elif k == 'ns':
                    uri = t[2].rstrip()
                    self.ns['' if t[1] == '-' else t[1]] = COURT + uri if uri.startswith('/') else uri
                elif k == 'namespace':
                    self.name = t[1]
                elif k == 'folder':
                    pass
                elif k == 'group':
                    rows = groups.setdefault(t[1], [])
                elif k == 'type':
                    rows = []
                    self.types[t[1]] = (t[3] if len(t) == 4 else None, rows)
                elif k.startswith('+'):
                    rows.extend(groups[k[1:]])
                elif k in SIMPLE:
                    rows.extend((k, tag, None) for tag in t[1:])
                elif k in ('@T', '@I'):
                    rows.append((k, t[1], None))
                elif k in ('C', 'L'):
                    rows.append((k, t[1], t[2]))
                else:
                    sys.exit(f'{path}: unknown statement {k}')
        self.target = self.ns['']
        self.rename = self.renames_of(kind)

    def rows(self, type_name):
        base, rows = self.types[type_name]
        return (self.rows(base) if base else []) + rows

    def resolve(self, kind, tag, parent_prefix):
        p, local = tag.split(':', 1) if ':' in tag else (parent_prefix, tag)
        return p, self.ns[p], self.rename(local)

    def renames_of(self, kind):
        """Month 14 of the contas-correntes: the file writer suffixes "_14" to
        every element whose name ends with the record list's name or a record's."""
        if kind != '_14' or self.name != 'contascorrentes':
            return lambda name: name
        ends = ['ContasCorrentes'] + [tag for k, tag, _ in self.rows('ListaContasCorrentes_t') if k == 'L']
        return lambda name: name + kind if any(name.endswith(e) for e in ends) else name


# --- the procurement (phase IV) descriptions ------------------------------

def leiautes():
    """The layout table of layouts/procurement/Leiautes.h: path, group, root."""
    with open(os.path.join(PROCUREMENT, 'Leiautes.h'), encoding='utf-8') as f:
        text = f.read()
    table = {}
    for m in re.finditer(r'\{Leiaute::(\w+),\s*u"([^"]*)",\s*Grupo::(\w),\s*u"([^"]*)",\s*u"[^"]*",\s*u"[^"]*",'
                         r'\s*u"[^"]*",\s*u"([^"]*)"', text):
        table[m.group(1)] = {'path': m.group(2), 'group': m.group(3), 'root': m.group(4), 'kind': m.group(5)}
    return table


def licitacao_renames(reg_nao):
    """The exact tags the file writer renames in the licitação files."""
    with open(os.path.join(ROOT, 'src', 'core', 'writer', 'SalvaArquivoXmlLinha.cpp'), encoding='utf-8') as f:
        text = f.read()
    table = text[text.index('kRenomeiaLicitacao'):text.index('kRenomeiaRegNao')]
    renames = dict(re.findall(r'\{"([^"]+)",\s*"([^"]+)"\}', table))
    if reg_nao:
        names = text[text.index('kRenomeiaRegNao'):]
        names = names[:names.index('};')]
        renames.update({n: 'ns1:' + n for n in re.findall(r'"([^"]+)"', names)})
    return renames


class Procurement:
    """A phase IV layout: prefixes by the unit's group, a tag written bare in
    the default namespace (the layout's own with a trailing blank), the
    licitação files' tags renamed as the file writer renames them."""

    def __init__(self, def_file, table):
        self.types, self.units = {}, []
        self.unit(def_file)
        info = table[self.leiaute]
        own = COURT + info['path']
        tagcomum, generico = COURT + '/audesp/xml/tagcomum', COURT + '/audesp/xml/generico'
        self.group = info['group']
        if self.group == 'A':
            self.ns = {'ns1': tagcomum, 'ns2': generico, 'ns3': own}
        else:
            self.ns = {'ns1': own, 'ns2': tagcomum, 'ns3': generico}
        self.ns[''] = own + ' '
        self.target = own
        self.renames = licitacao_renames(info['kind'] == 'LIC_REG_NAO') if info['kind'].startswith('LIC_') else {}
        self.root_prefix, self.root_tag = info['root'].split(':', 1)

    def unit(self, def_file):
        rows = None
        with open(os.path.join(PROCUREMENT, def_file), encoding='utf-8') as f:
            for line in f:
                t = tokens(line)
                if not t:
                    continue
                k = t[0]
                if k == 'unit':
                    self.leiaute = t[2]
                elif k == 'use':
                    self.unit(t[1] + '.def')
                elif k == 'root':
                    self.root_type = t[1]
                elif k in ('common', 'values', 'count'):
                    rows = None
                elif k == 'type':
                    base = group = None
                    rows = []
                    i = 2
                    while i < len(t):
                        if t[i] == ':':
                            base, i = t[i + 1], i + 2
                        elif t[i] == 'group':
                            group, i = t[i + 1], i + 2
                        else:  # list <item tag> <item type>
                            rows.append(('L', t[i + 1], t[i + 2]))
                            i += 3
                    self.types.setdefault(t[1], []).append((group, base, rows))
                elif k in SIMPLE and k != 'V':
                    rows.extend((k, tag, None) for tag in t[1:])
                elif k in ('C', 'L'):
                    rows.append((k, t[1], t[2]))
                elif k == 'V':
                    rows.append((k, t[1], None))
                else:
                    sys.exit(f'{def_file}: unknown statement {k}')

    def rows(self, type_name):
        for group, base, rows in self.types[type_name]:
            if group in (None, self.group):
                return (self.rows(base) if base else []) + rows
        sys.exit(f'{type_name}: no variant of group {self.group}')

    def resolve(self, kind, tag, parent_prefix):
        # The binding names a list's items exactly; any other bare tag takes
        # its parent's prefix. The file writer then renames the written tag.
        if ':' not in tag and kind not in ('L', 'V') and parent_prefix:
            tag = parent_prefix + ':' + tag
        p = tag.split(':', 1)[0] if ':' in tag else ''
        written = self.renames.get(tag, tag)
        q, local = written.split(':', 1) if ':' in written else ('', written)
        return p, self.ns[q], local


# --- writing the schemas ---------------------------------------------------

def prefix_of(uri):
    name = uri.rsplit('/', 1)[1]
    return name.replace(' ', '') + 'padrao' if uri.endswith(' ') else name


def companion_of(uri, folder):
    if uri.endswith(' '):
        return folder.upper() + '_PADRAO.XSD'
    return 'AUDESP_' + prefix_of(uri).upper() + '.XSD'


class Folder:
    """The schemas of one court folder: its layouts, and the global elements
    that their elements in other namespaces need, one companion file a namespace."""

    def __init__(self, name):
        self.name = name
        self.globals = {}  # uri -> {local name: declaration body}

    def content(self, layout, type_name, prefix, target, indent):
        rows = layout.rows(type_name)
        pad = ' ' * indent
        group = 'choice minOccurs="0" maxOccurs="unbounded"' if type_name in MIXED else 'sequence'
        out = [f'{pad}<xs:complexType>', f'{pad}  <xs:{group}>']
        run = MIXED_RUNS.get(type_name, set())
        in_run = False
        for kind, tag, sub in rows:
            if kind.startswith('@'):
                continue
            if (tag in run) != in_run:
                in_run = not in_run
                out.append(f'{pad}    <xs:choice minOccurs="0" maxOccurs="unbounded">' if in_run
                           else f'{pad}    </xs:choice>')
            p, uri, local = layout.resolve(kind, tag, prefix)
            inner = pad + '  ' if in_run else pad
            occurs = '' if in_run else ' minOccurs="0"' + (' maxOccurs="unbounded"' if kind in ('L', 'V') else '')
            if uri == target:
                if sub:
                    out.append(f'{inner}    <xs:element name="{local}"{occurs}>')
                    out += self.content(layout, sub, p, target, len(inner) + 6)
                    out.append(f'{inner}    </xs:element>')
                else:
                    out.append(f'{inner}    <xs:element name="{local}" type="{SIMPLE[kind]}"{occurs}/>')
            else:
                self.declare(layout, uri, local, kind, sub, p)
                out.append(f'{inner}    <xs:element ref="{prefix_of(uri)}:{local}"{occurs}/>')
        if in_run:
            out.append(f'{pad}    </xs:choice>')
        out.append(f'{pad}  </xs:{group.split()[0]}>')
        for kind, tag, _ in rows:
            if kind.startswith('@'):
                out.append(f'{pad}  <xs:attribute name="{tag}" type="{ATTRIBUTE[kind[1]]}"/>')
        out.append(f'{pad}</xs:complexType>')
        return out

    def declare(self, layout, uri, local, kind, sub, prefix):
        table = self.globals.setdefault(uri, {})
        body = '\n'.join(self.content(layout, sub, prefix, uri, 4)) if sub else SIMPLE[kind]
        old = table.get(local)
        if old is None or old == body:
            table[local] = body
        elif is_simple(old) and is_simple(body):
            table[local] = 'xs:string'  # typed differently by two layouts
        else:
            sys.exit(f'{self.name}: {local} has two different contents in {uri}')

    def schema(self, target, body):
        refs = {u for p in set(re.findall(r'ref="(\w+):', body))
                for u in self.globals if prefix_of(u) == p}
        ns = ''.join(f'\n    xmlns:{prefix_of(u)}="{u}"' for u in sorted(refs))
        imp = ''.join(f'  <xs:import namespace="{u}" schemaLocation="{companion_of(u, self.name)}"/>\n'
                      for u in sorted(refs))
        used = sorted(set(re.findall(rf'type="{TYPES}:(\w+)"', body)))
        if used:
            ns += f'\n    xmlns:{TYPES}="{target}"'
        types = ''.join(f'  <xs:simpleType name="{name}">\n'
                        f'    <xs:restriction base="{NAMED[name][0]}">\n'
                        f'      <xs:pattern value="{NAMED[name][1]}"/>\n'
                        '    </xs:restriction>\n'
                        '  </xs:simpleType>\n' for name in used)
        return ('<?xml version="1.0" encoding="UTF-8"?>\n' + HEADER +
                f'<xs:schema xmlns:xs="{XS}" targetNamespace="{target}"{ns}\n'
                '    elementFormDefault="qualified" attributeFormDefault="unqualified">\n' + imp + body +
                types + '</xs:schema>\n')

    def globals_text(self, uri):
        body = ''
        for local, decl in sorted(self.globals.get(uri, {}).items()):
            if is_simple(decl):
                body += f'  <xs:element name="{local}" type="{decl}"/>\n'
            else:
                body += f'  <xs:element name="{local}">\n{decl}\n  </xs:element>\n'
        return body


# (folder, base name, layout)
def layouts():
    table = leiautes()
    monthly = [
        ('cadcontabeis', 'AUDESP_CADASTROSCONTABEIS', 'CadastrosContabeis.def', ''),
        ('dadoscontabeis', 'AUDESP_CONTASCONTABEIS', 'BalanceteContabil.def', ''),
        ('dadoscontabeis', 'AUDESP_CONTASCONTABEIS_13', 'BalanceteContabil.def', '_13'),
        ('dadoscontabeis', 'AUDESP_CONTASCONTABEIS_14', 'BalanceteContabil.def', '_14'),
        ('dadoscontabeis', 'AUDESP_CONTASCORRENTES', 'ContasCorrentes.def', ''),
        ('dadoscontabeis', 'AUDESP_CONTASCORRENTES_13', 'ContasCorrentes.def', '_13'),
        ('dadoscontabeis', 'AUDESP_CONTASCORRENTES_14', 'ContasCorrentes.def', '_14'),
        ('conciliacoes', 'AUDESP_CONCILIACOESBANCARIASMENSAIS', 'ConciliacoesBancarias.def', ''),
        ('fundosinvestimento', 'AUDESP_FUNDOS_INVESTIMENTO', 'FundosInvestimento.def', ''),
        ('fundosinvestimento', 'AUDESP_CADASTRO_FUNDOS_INVESTIMENTO', 'CadastroFundosInvestimento.def', ''),
    ]
    for folder, base, def_file, kind in monthly:
        yield folder, base, Monthly(def_file, kind)
    procurement = [
        ('licitacao0', 'AUDESP4_LIC_REG_SIM', 'Licitacao0.def'),
        ('licitacao1', 'AUDESP4_LIC_REG_NAO1', 'Licitacao1.def'),
        ('licitacao3', 'AUDESP4_LIC_REG_NAO3', 'Licitacao3.def'),
        ('ajuste', 'AUDESP4_AJUSTE', 'Ajuste.def'),
        ('empenho', 'AUDESP4_EMPENHO', 'Empenho.def'),
        ('termoaditivo', 'AUDESP4_TERMOADITIVO', 'TermoAditivo.def'),
        ('execucao', 'AUDESP4_EXECUCAO', 'Execucao.def'),
        ('exigenciasobras', 'AUDESP4_EXIGENCIASOBRAS', 'ExigenciasObras.def'),
        ('documentofiscal', 'AUDESP4_DOCUMENTOFISCAL', 'DocumentoFiscal.def'),
        ('pagamento', 'AUDESP4_PAGAMENTO', 'Pagamento.def'),
    ]
    for folder, base, def_file in procurement:
        yield folder, base, Procurement(def_file, table)


def main():
    folders = {}
    mains = []
    for folder_name, base, layout in layouts():
        folder = folders.setdefault(folder_name, Folder(folder_name))
        lines = [f'  <xs:element name="{layout.root_tag}">']
        lines += folder.content(layout, layout.root_type, layout.root_prefix, layout.target, 4)
        lines.append('  </xs:element>')
        mains.append((folder, base, layout.target, '\n'.join(lines) + '\n'))
    for folder, base, target, body in mains:
        if folder.globals.get(target):
            sys.exit(f'{folder.name}: a companion refers to the layout namespace {target}')
        write(os.path.join(HERE, folder.name, base + '_ANO_A.XSD'), folder.schema(target, body))
    for folder in folders.values():
        for uri in folder.globals:
            write(os.path.join(HERE, folder.name, companion_of(uri, folder.name)),
                  folder.schema(uri, folder.globals_text(uri)))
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
