// The planning cadastre's rules (see CadastroRegras.h).
#include "planning/cadastro/CadastroRegras.h"

#include "core/writer/Latin1.h"
#include "core/writer/Texto.h"
#include "planning/Regras.h"

using namespace Qt::Literals::StringLiterals;

namespace voxa::planning::cadastro {

QString textoArquivo(const QString& texto, int limite, const QString& onde, QStringList& problemas) {
    const QString cortado = limite < 0 ? texto : texto.left(limite);
    bool ok = true;
    paraLatin1(cortado, &ok);
    if (!ok) {
        for (char32_t cp : cortado.toUcs4()) {
            QString semelhante;
            if (cp > 0xFF && !latin1LookAlike(cp, semelhante)) {
                char32_t um[1] = {cp};
                problemas << u"ERRO: "_s + onde + u": o caractere \""_s + QString::fromUcs4(um, 1) +
                                 u"\" não existe na codificação ISO-8859-1; corrija o texto no cadastro!"_s;
                break;
            }
        }
    }
    return TIRA_ACENTOS(cortado);
}

std::optional<QString> tipoPrograma(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t == u"A" ? u"1"_s : u"2"_s;
}

QString numeroAto(const QString& numero, int ano) {
    return numero.trimmed() + u"/"_s + (ano > 0 ? QString::number(ano) : QString());
}

std::optional<QString> erroAtoSemAno(const QString& numero, int ano) {
    if (ano > 0) return std::nullopt;
    return erroLeiSemData(numero.trimmed());
}

bool dataInvalida(const QDate& data) {
    return !data.isValid() || data.year() < 2000;
}

QStringList errosLegislacao(const QString& modulo, const QString& tipo, const QString& ato,
                            const QDate& vigencia, const QDate& publicacao) {
    QString vig, pub;
    if (modulo == u"PPA") {
        vig = u"MÓDULO PPA/LDO: DATA DE VIGÊNCIA DA LEI DE ALTERAÇÃO "_s;
        pub = u"MÓDULO PPA/LDO: DATA DE PUBLICAÇÃO DA LEI DE ALTERAÇÃO "_s;
    } else if (tipo == u"03") {
        vig = u"MÓDULO CONTAS: DATA DE VIGÊNCIA DA LEI DE SUPLEMENTAÇÃO "_s;
        pub = u"MÓDULO CONTAS: DATA DE PUBLICAÇÃO DA LEI DE SUPLEMENTAÇÃO "_s;
    } else {
        vig = u"MÓDULO CONTAS: DATA DE VIGÊNCIA DO DECRETO DE SUPLEMENTAÇÃO "_s;
        pub = u"MÓDULO CONTAS: DATA DE PUBLICAÇÃO DO DECRETO DE SUPLEMENTAÇÃO "_s;
    }
    QStringList r;
    if (dataInvalida(vigencia)) r << vig + ato + u" INVÁLIDA!"_s;
    if (dataInvalida(publicacao)) r << pub + ato + u" INVÁLIDA!"_s;
    return r;
}

QStringList errosAcao(const QString& projativ, const QString& indicadorSemAcentos,
                      const QString& indicadorGravado, const QString& unidadeSemAcentos,
                      const QString& unidadeGravada) {
    static const QString menu =
        u"Entre no módulo PPA/LDO no menu Tabelas Auxiliares > 06 - Projeto/Atividade/Operação "
        u"Especial"_s;
    QStringList r;
    const QString indicador = indicadorSemAcentos.trimmed();
    if (indicador.isEmpty() && indicadorGravado.trimmed().isEmpty())
        r << u"ERRO: Indicador da Ação não pode ser vazio! "_s + menu + u" - (Projativ "_s + projativ +
                 u")"_s;
    else if (indicador.isEmpty())
        r << u"ERRO: Indicador da Ação inválido("_s + indicadorGravado + u")!"_s + menu +
                 u" e informe outro indicador para o "_s + u"(Projativ "_s + projativ + u")"_s;
    else if (indicador.size() < 5)
        r << u"ERRO: Indicador da Ação ("_s + indicador + u") deve possuir no mínimo 5 caracteres!"_s + menu +
                 u" e informe outro indicador para o "_s + u"(Projativ "_s + projativ + u")"_s;
    const QString unidade = unidadeSemAcentos.trimmed();
    if (unidade.isEmpty() && unidadeGravada.trimmed().isEmpty())
        r << u"ERRO: Unidade de Medida da Ação não pode ser vazio! "_s + menu + u" - (Projativ "_s +
                 projativ + u")"_s;
    else if (unidade.isEmpty())
        r << u"ERRO: Unidade de Medida da Ação inválido("_s + unidadeGravada + u")!"_s + menu +
                 u" e informe outra Unidade de Medida para o Projativ "_s + projativ;
    return r;
}

} // namespace voxa::planning::cadastro
