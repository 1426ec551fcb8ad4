// The contas-correntes file of a monthly run (see ContasCorrentes.h).
#include "monthly/contascorrentes/ContasCorrentes.h"

#include "core/base/Busy.h"
#include "core/session/EntityLocks.h"
#include "core/writer/SalvaArquivoXml.h"
#include "layouts/monthly/ContasCorrentes.h"
#include "layouts/monthly/SchemaNames.h"
#include "layouts/monthly/TiposContaCorrente.h"
#include "monthly/ContextoExecucao.h"
#include "monthly/DmMensais.h"
#include "monthly/Interno.h"
#include "monthly/PartesMensais.h"
#include "monthly/contascorrentes/DiarioConjuntoCC.h"
#include "monthly/contascorrentes/MotorCC.h"
#include "monthly/contascorrentes/SqlCC.h"

namespace voxa::monthly::contascorrentes {

namespace {

const QString kAtencao = QStringLiteral("Atenção");

// Stops the run before any file: a box, and a memo line so the month is
// not recorded as delivered.
void para(TdmMensais& dm, const QString& mensagem) {
    dm.MsgDialog(mensagem, kAtencao, mb::ICONWARNING);
    dm.adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagem);
}

// Compares the entity's diário lock date with the last day of the month. A null lock leaves the
// date invalid and refuses the run; for March, a lock on 30/03 is refused and one on 31/03 passes.
// The closing months are not tested.
bool travaEmDia(const ContextoExecucao& ctx, TdmMensais& dm) {
    if (ctx.mes >= 13) return true;
    QDate trava;
    {
        // The inner block ends this read before the dialog further down waits for the user.
        db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        const db::Value v = tx.scalar(sql::TravaEntidade, {ctx.entidade()});
        if (!v.isNull()) trava = v.toDate();
    }
    if (trava.isValid() && trava >= ctx.ultimoDia) return true;
    const QString dia = ctx.ultimoDia.toString(QStringLiteral("dd/MM/yyyy"));
    for (const QString& l :
         {QStringLiteral("--------LANÇAMENTOS DO DIÁRIO-AUDESP ESTÃO DESATUALIZADOS-------------"),
          QStringLiteral("  QUANDO É MOSTRADO ALGUM ERRO NO LOG E FOR FEITA ALGUMA CORREÇÃO OU "),
          QStringLiteral("LANÇAMENTO NO CONTAS QUE POSSA INTERFERIR NOS LANÇAMENTOS DO DIÁRIO É "),
          QStringLiteral("NECESSÁRIO EFETUAR O LANÇAMENTO DE ROTINA NOVAMENTE!!!"),
          QStringLiteral("  ENTRE NO MÓDULO DIÁRIO-AUDESP E EFETUE OS LANÇAMENTOS DE ROTINA NOVAMENTE"),
          QStringLiteral("PELO MENOS ATÉ O DIA ") + dia,
          QStringLiteral("-----------------------------------------------------------------------")})
        dm.adicionaLinhaMemo(l);
    dm.MsgDialog(
        QStringLiteral(
            "XML não pode ser Gerado! Efetue o lançamento de Rotina do diário pelo menos até o dia ") +
            dia + QStringLiteral("!"),
        kAtencao, mb::ICONWARNING);
    return false;
}

// The date of the final-closing entries of the run's entities.
std::optional<QDate> dataEncerramento(const ContextoExecucao& ctx, TdmMensais& dm) {
    std::vector<db::Value> p;
    // condicaoGrupo returns the condition text and puts its values in p, so ORDER BY can only be
    // added after it.
    const QString s = sql::DatasEncerramento + ctx.escopo.condicaoGrupo(QStringLiteral("UG"), p) +
                      QStringLiteral(" ORDER BY DATAE");
    std::vector<QDate> datas;
    {
        db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, s);
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();)
            datas.push_back(rs.toDate(0));
    }
    if (datas.empty()) return std::nullopt;
    // Differing dates are reported but do not stop the run. The rows come in ascending order, so
    // with 30/12 and 31/12 the memo lists both and the last, 31/12, is used.
    if (datas.size() > 1) {
        QStringList l;
        for (const QDate& d : datas)
            l << d.toString(QStringLiteral("dd/MM/yyyy"));
        dm.adicionaLinhaMemo(QStringLiteral("ERRO: LANÇAMENTOS DE FINALIZAÇÃO COM DATAS DIFERENTES: ") +
                             l.join(QStringLiteral(", ")));
    }
    return datas.back();
}

// The two diário fix-ups, in one transaction with the lock lifted and
// restored whatever happens. A missing source 1 leaves the sources alone.
void corrigeDiario(const ContextoExecucao& ctx, TdmMensais& dm) {
    comTravaLiberada(dm.conexao(), QStringLiteral("TDO"), QString::number(ctx.entidade()), ctx.conjunto(),
                     [&](db::Transaction& tx) {
                         // p holds just the entity values, so both updates can use the same
                         // condition and list.
                         std::vector<db::Value> p;
                         const QString grupo = ctx.escopo.condicaoGrupo(QStringLiteral("UG"), p);
                         tx.execute(sql::CorrigeVinculo001 + grupo, p);
                         QString fonte1;
                         {
                             db::Statement st(tx, sql::FonteNumeroUm);
                             auto rs = st.query();
                             while (rs.next()) {
                                 bool ok = false;
                                 // The code is compared as a number, so "1", "01" and "001" all
                                 // match while "10" does not. The text is kept as read, without
                                 // trimming, because it becomes a parameter of the update below.
                                 if (rs.toString(0).trimmed().toInt(&ok) == 1 && ok) {
                                     fonte1 = rs.toString(0);
                                     break;
                                 }
                             }
                         }
                         // This leaves the lambda, not corrigeDiario, and the first update has
                         // already run by then.
                         if (fonte1.trimmed().isEmpty()) return;
                         // The source goes ahead of the entity values because its placeholder
                         // comes before the appended condition.
                         std::vector<db::Value> q{fonte1};
                         q.insert(q.end(), p.begin(), p.end());
                         tx.execute(sql::CorrigeFonte + grupo, q);
                     });
}

// The revenue codes of the run's entities checked against the court's
// revenue table before type 1: each unknown or synthetic code is a line of
// the error log, and the accounts opened without a code are listed once.
void corrigeCodigoReceita(const ContextoExecucao& ctx, TdmMensais& dm) {
    std::vector<db::Value> p;
    const QString grupo = ctx.escopo.condicaoGrupo(QStringLiteral("UG"), p);
    QStringList codigos, contasSemCodigo;
    {
        // The rows are gathered first and the transaction closed, so the table lookups and the
        // dialog below do not run while this read is open.
        db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
        db::Statement st(tx, sql::CodigosReceita + grupo + QStringLiteral(" ORDER BY 1, 2"));
        st.bindAll(p);
        for (auto rs = st.query(); rs.next();) {
            const QString codigo = rs.toString(0).trimmed();
            // A row without a code contributes its account; any other contributes its code once,
            // so each distinct code is looked up and reported a single time.
            if (codigo.isEmpty())
                contasSemCodigo << rs.toString(1).trimmed();
            else if (!codigos.contains(codigo))
                codigos << codigo;
        }
    }
    for (const QString& codigo : std::as_const(codigos)) {
        // The lookup gets a copy, so the message shows the code as it was read whatever the call
        // does to its argument.
        QString c = codigo;
        if (!dm.DEVOLVE_CODRE(c))
            dm.adicionaLinhaMemo(
                QStringLiteral("ERRO: CÓDIGO DE RECEITA ") + codigo +
                QStringLiteral(" DO DIÁRIO-AUDESP NÃO ENCONTRADO OU SINTÉTICO NA TABELA DE RECEITAS "
                               "DO AUDESP"));
    }
    // One account may appear in several rows; without this it would be repeated in the memo and in
    // the box.
    contasSemCodigo.removeDuplicates();
    if (contasSemCodigo.isEmpty()) return;
    for (const QString& conta : std::as_const(contasSemCodigo))
        dm.adicionaLinhaMemo(
            QStringLiteral("O Código de receita na abertura não foi informado para a conta ") + conta +
            QStringLiteral("! Entre no Diário-Audesp lançamento inicial manutenção e altere essa conta "
                           "informando o código de receita!"));
    // The memo has a line per account, while a single box names them all, so the user answers once
    // however many there are.
    dm.MsgDialog(
        QStringLiteral("O Código de receita na abertura não foi informado para a(s) conta(s) ") +
            contasSemCodigo.join(QStringLiteral(", ")) +
            QStringLiteral("! Entre no Diário-Audesp lançamento inicial manutenção e altere essa(s) conta(s) "
                           "informando o código de receita!"),
        kAtencao, mb::ICONWARNING);
}

// What the run takes from the configuration row. Without a row the defaults stand: empty semXml,
// no conversion and default link options.
struct Configuracao {
    QString semXml;
    bool conversaoDiario = false;
    OpcoesVinculo vinculo;
};

Configuracao leConfiguracao(const ContextoExecucao& ctx, TdmMensais& dm) {
    Configuracao c;
    db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::Configuracao);
    auto rs = st.query();
    if (rs.next()) {
        // A null column reads as empty text, so a flag is on only when its column holds exactly
        // "S" after trimming.
        const auto s = [&](int i) { return rs.isNull(i) ? QString() : rs.toString(i).trimmed(); };
        c.semXml = s(0);
        c.conversaoDiario = s(1) == QLatin1String("S");
        c.vinculo = opcoesVinculo(ctx.exercicio, s(2) == QLatin1String("S"), s(3) == QLatin1String("S"),
                                  s(4) == QLatin1String("S"));
    }
    return c;
}

// The normal nature of every account, and of those whose balance must not
// be inverted.
void leNaturezas(ContextoCC& cc, TdmMensais& dm) {
    db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
    db::Statement st(tx, sql::NaturezasContas);
    for (auto rs = st.query(); rs.next();) {
        const QString conta = rs.toString(0).trimmed();
        const QString dc = rs.isNull(1) ? QString() : rs.toString(1).trimmed();
        // An account with no nature is left out of naturezaConta, so a reader of that map must
        // cope with a missing key. naturezaNaoInvertida below may hold the same account with an
        // empty nature.
        if (!dc.isEmpty()) cc.naturezaConta.insert(conta, dc);
        if (!rs.isNull(2) && rs.toString(2).trimmed() == QLatin1String("N"))
            cc.naturezaNaoInvertida.insert(conta, dc);
    }
}

// The file's lines up to the opening of ContasCorrentes, and after its end.
struct Moldura {
    QStringList cabeca, cauda;
};

// Lets the layout classes build a document that has a descriptor and no items, then splits its
// lines around the empty ContasCorrentes element. The caller writes the first half, the generated
// items and the second half, so the items never need to be held in this document.
Moldura moldura(const ContextoExecucao& ctx, const QDate& dataCriacao) {
    namespace cc = layouts::contascorrentes;
    auto doc = cc::NewDetalheMovimentoMensal(
        layouts::contasCorrentesSchemaName(ctx.anoSchema.trimmed().toInt(), ctx.mes));
    const auto d = doc.root().Get_Descritor();
    d.Set_AnoExercicio(QString::number(ctx.exercicio));
    d.Set_TipoDocumento(tipoDocumentoContasCorrentes(ctx.pacoteTexto, ctx.mes));
    d.Set_Entidade(ctx.codigoTce);
    d.Set_Municipio(ctx.municipio);
    d.Set_DataCriacaoXML(dataCriacao);
    d.Set_MesExercicio(ctx.mes);
    // The empty element is what produces the self-closed tag the loop below searches for; without
    // it every line would land in cabeca.
    doc.root().Get_ContasCorrentes().Add();
    Moldura m;
    bool depois = false;
    for (const QString& l : doc.lines()) {
        // The self-closed tag becomes an opening line that ends cabeca and a closing line that
        // starts cauda. Lines after it, such as the root's end tag, follow in cauda. The test
        // depends on the tag being alone on its line and without attributes.
        if (!depois && l.trimmed() == QLatin1String("<ContasCorrentes/>")) {
            m.cabeca << QStringLiteral("  <ContasCorrentes>");
            m.cauda << QStringLiteral("  </ContasCorrentes>");
            depois = true;
        } else {
            (depois ? m.cauda : m.cabeca) << l;
        }
    }
    return m;
}

void registraFalha(TdmMensais& dm, const QString& mensagem, const QStringList& detalhes = {}) {
    // A statement the run's cancel stopped (or a call refused after it) is
    // the run's cancel, told once by its own box.
    if (dm.CANCELA()) return;
    // The memo receives the message and each detail, while the box shows the message alone.
    dm.alteraStatusXML(EstadoArquivo::DadosIncorretos);
    dm.adicionaLinhaMemo(QStringLiteral("ERRO: ") + mensagem);
    for (const QString& d : detalhes)
        dm.adicionaLinhaMemo(d);
    dm.MsgDialog(mensagem, kAtencao, mb::ICONWARNING);
}

} // namespace

// Checks the choices, the diário lock and the closing date, then applies the fix-ups, fills the
// shared ContextoCC and writes header, items and footer through one writer. The order matters: the
// fix-ups write to the database, so refusals come first, and geraTipo depends on the context being
// complete. Cancelling is tested after each type, and most failures end in registraFalha.
void contasCorrentes(const ContextoExecucao& ctx, TdmMensais& dm, const OpcoesContasCorrentes& opcoes) {
    // Months 13 and 14 are the closing months; they are accepted here and need a closing date
    // further down.
    if (ctx.mesTexto.isEmpty() || ctx.mes < 1 || ctx.mes > 14)
        return para(dm, QStringLiteral("Informe o mês de referência!"));
    // No value means the marked parts are not a usable choice. A value of 0 runs all seven parts,
    // and 1 to 7 runs that part alone.
    const std::optional<int> parte = parteEscolhida(ctx.partesContaCorrente);
    if (!parte) return para(dm, QStringLiteral("Marcar apenas 1 parte por vez!"));

    try {
        // Everything that can stop the run is checked before anything changes.
        if (!travaEmDia(ctx, dm)) return;
        // Stays invalid for months 1 to 12 and is passed on like that; periodoContaCorrente
        // receives a real date only from month 13.
        QDate encerramento;
        if (ctx.mes >= 13) {
            const auto data = dataEncerramento(ctx, dm);
            if (!data)
                return para(
                    dm, QStringLiteral("Não foi encontrado nenhum lançamento de finalização! Portanto não "
                                       "será possível calcular o balancete!"));
            encerramento = *data;
        }
        Configuracao conf;
        // A failed read of the settings is handled here so that the run stops before any change,
        // with its own memo text and without the status change made by registraFalha.
        try {
            conf = leConfiguracao(ctx, dm);
        } catch (const std::exception& e) {
            if (dm.CANCELA()) return;
            dm.MsgDialog(mensagemDe(e), kAtencao, mb::ICONWARNING);
            dm.adicionaLinhaMemo(QStringLiteral("ERRO: Operação cancelada: ") + mensagemDe(e));
            return;
        }

        const QString nome =
            nomeArquivoContasCorrentes(ctx.pacoteTexto, ctx.anoSchema, ctx.mes, ctx.mesTexto, *parte);
        dm.alteraLabel(nome);
        // The window is optional. When there is one, pending events are handled so the new label
        // can be painted before the long work.
        if (dm.tela) dm.tela->processaEventos();
        dm.atualizaProgressBar(Barra::Progresso, 0, 1, false, false);

        // Comes before the generation so that geraTipo works on the corrected entries.
        corrigeDiario(ctx, dm);

        // The joint package: entries of a UG that is no entity are reported.
        if (ctx.conjunto()) {
            db::Transaction tx(dm.conexao(), {.isolation = db::Isolation::ReadCommittedReadOnly});
            for (const UgSemEntidade& u : ugsSemEntidade(tx, ctx.ultimoDia))
                dm.adicionaLinhaMemo(linhaUgSemEntidade(u));
        }

        dm.Insere(QStringLiteral("Descritor"));
        dm.alteraStatusXML(EstadoArquivo::Preenchendo);
        ContextoCC cc{.ctx = ctx};
        cc.periodo = periodoContaCorrente(ctx.exercicio, ctx.mes, encerramento);
        cc.verificaSaldo = verificaSaldoAnterior(ctx.mes, conf.semXml, ctx.consideraAnoAnterior);
        cc.conversaoDiario = conf.conversaoDiario;
        cc.vinculo = conf.vinculo;
        defineEntidade(cc);
        leNaturezas(cc, dm);
        // This has its own commit, so a failure or cancel during the generation does not bring the
        // cleared data back. Months 13 and 14 are included.
        if (ctx.mes >= 10) {
            db::Transaction tx(dm.conexao());
            tx.execute(sql::LimpaSemXml);
            tx.commit();
        }

        // A valid date in the options fixes the creation date, which makes the header repeatable;
        // otherwise today's date is used.
        const Moldura m =
            moldura(ctx, opcoes.dataCriacao.isValid() ? opcoes.dataCriacao : QDate::currentDate());
        const QString caminho = ctx.pasta + nome;
        // Nothing is complete at caminho until finish() is called. Leaving this scope earlier, by
        // return or exception, drops the partial output.
        XmlFileWriter arquivo(caminho, tipoGravacaoMensal(ctx.tipoArquivo()));
        for (const QString& l : m.cabeca)
            arquivo.addLine(l);
        dm.atualizaProgressBar(Barra::Progresso, 1, -1, false, false);
        // Set ahead of the items; a later failure that reaches registraFalha replaces it with
        // DadosIncorretos.
        dm.alteraStatusXML(EstadoArquivo::Gerado);

        // Each line goes straight to the writer. The lambda keeps a reference to arquivo, so saida
        // must not outlive it.
        SaidaItens saida([&arquivo](QStringView l) { arquivo.addLine(l); });
        const auto& partes = tiposPorParte();
        std::vector<int> daExecucao;
        // The types are collected before any is generated because DiarioConjunto takes the whole
        // list at construction. Parts count from 1 and the array from 0: part 3 takes partes[2]
        // alone, and 0 joins all seven in order.
        for (int p = 1; p <= 7; ++p)
            if (*parte == 0 || *parte == p)
                daExecucao.insert(daExecucao.end(), partes[std::size_t(p - 1)].begin(),
                                  partes[std::size_t(p - 1)].end());
        DiarioConjunto diario(std::move(daExecucao));
        // The context keeps a pointer to this local object, so cc must not be used beyond this
        // scope.
        cc.diarioConjunto = &diario;
        for (int p = 1; p <= 7; ++p) {
            if (*parte != 0 && *parte != p) continue;
            // The revenue check belongs to part 1, so a run of part 3 skips it. It only reports:
            // unknown codes do not stop the generation.
            if (p == 1) {
                corrigeCodigoReceita(ctx, dm);
                if (dm.CANCELA()) return;
            }
            for (int numero : partes[static_cast<std::size_t>(p - 1)]) {
                // The description is dereferenced without a test, so a number added to
                // tiposPorParte must also be known to descricaoDoTipo.
                geraTipo(cc, dm, *descricaoDoTipo(numero), saida);
                if (dm.CANCELA()) return; // no file: the writer removes its temporary file
            }
        }
        // The footer closes ContasCorrentes and the root, so it has to follow the last type.
        for (const QString& l : m.cauda)
            arquivo.addLine(l);

        {
            BusyScope espera(QStringLiteral("Salvando Arquivo..."));
            try {
                arquivo.finish();
                // Reached only when finish() has not thrown, so a file that could not be saved is
                // never logged here.
                dm.gravaLogPcasp(ctx.MM(), QStringLiteral("XML_CORRENTE"));
            } catch (const XmlSaveError& e) {
                // An error without a problem list gets this extra hint. Either way the exception
                // goes on to the outer handler, which records the failure.
                if (e.problems().isEmpty())
                    dm.MsgDialog(
                        QStringLiteral("Verifique se o coletor audesp esteja sendo executado! Feche-o e "
                                       "tente novamente!"),
                        QString(), mb::OK);
                throw;
            }
        }
        // The older name forms go once the new file is in place.
        for (const QString& antigo :
             nomesAntigosContasCorrentes(ctx.pacoteTexto, ctx.anoSchema, ctx.mesTexto))
            if (ctx.pasta + antigo != caminho) removeArquivoXml(ctx.pasta + antigo);
    } catch (const XmlSaveError& e) {
        // The problem list becomes memo lines under the error message.
        registraFalha(dm, e.message(), e.problems());
    } catch (const std::exception& e) {
        const QString msg = mensagemDe(e);
        // A message about a field that was not found goes to VER_ERRO instead of registraFalha.
        // "Field 'ABC' not found" matches; the first word is matched with its capital, the rest in
        // any case.
        if (msg.contains(QLatin1String("Field")) && msg.toUpper().contains(QLatin1String("NOT FOUND")))
            dm.VER_ERRO(msg);
        else
            registraFalha(dm, msg);
    }
}

// Fills two slots of the table: the one that runs the generator and the one that tells which file
// a run would produce.
void registraContasCorrentes(PartesMensais& partes) {
    // The slot takes two arguments, so runs started through it use the default options.
    partes.contasCorrentes = [](const ContextoExecucao& ctx, TdmMensais& dm) { contasCorrentes(ctx, dm); };
    partes.arquivos[static_cast<std::size_t>(Parte::ContaCorrente)] = [](const ContextoExecucao& ctx) {
        const std::optional<int> parte = parteEscolhida(ctx.partesContaCorrente);
        // The arguments must stay the same as those for nome in contasCorrentes, or the announced
        // name would differ from the written one. An unusable choice of parts gives an empty list,
        // matching the run, which stops without a file.
        return parte ? QStringList{nomeArquivoContasCorrentes(ctx.pacoteTexto, ctx.anoSchema, ctx.mes,
                                                              ctx.mesTexto, *parte)}
                     : QStringList{};
    };
}

} // namespace voxa::monthly::contascorrentes
