/*
 * Copies an outbound invoice's lines and totals into an existing inbound invoice and offers this
 * as a small dialog. The form is shown with the two invoice numbers taken from the working
 * context, and its OK handler passes them to ImportarSaidaNaEntrada, which does the database work
 * in one transaction. The outcome comes back as an ImportacaoSaida, so the import itself opens no
 * dialog: the form shows the messages and puts the key of a missing tax set into shared variables.
 * The order inside the import matters, since the items must be in place before the book rows are
 * rebuilt, and the header totals are written last.
 */
#include "inbound_outbound_import.h"

#include "inbound_book_rows.h"
#include "inbound_data_module.h"
#include "inbound_rules.h"

#include "core/access/form_launcher.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "purchases/orders/purchase_order_prints.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace sql_nomeado;

// Reads the outbound header, its lines and the inbound header first, and writes only once all
// three have rows. The result and the transaction scope are both created inside the lambda, so
// each run of it starts with an empty message list and a count of 0 instead of adding to those of
// an earlier attempt.
ImportacaoSaida ImportarSaidaNaEntrada(Connection &c, int empresa, int saida, int entrada, const QString &usuario)
{
    return RepetirEmConflito(c, [&]() -> ImportacaoSaida {
        TransactionScope ts(c);
        ImportacaoSaida r;
        auto cab = abrir(c,
                         QStringLiteral("SELECT NF, CHAVE, TOTAL_PRODUTO, BASE_CALCULO_ICMS, ICMS, VALOR_CONTABIL FROM "
                                        "NF_SAIDA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                         {{"EMPRESA", empresa}, {"NUMERO", saida}});
        // The inner join with PRODUTO means a line is read only if its product is in the company's
        // register; when no line passes, the invoice counts as having no items and is refused
        // below.
        auto itens = abrir(c,
                           QStringLiteral("SELECT I.ITEM, I.PRODUTO, I.QTD, I.VALOR, I.DESCONTO, I.ALIQUOTA_ICMS, "
                                          "I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, I.ALIQUOTA_SUBSTITUICAO, I.ALIQUOTA_IPI, "
                                          "I.BASE_CALCULO_ICMS, I.BASE_CALCULO_PIS, I.BASE_CALCULO_COFINS, "
                                          "I.BASE_CALCULO_ST, I.BASE_CALCULO_IPI FROM NF_SAIDA_ITEM I JOIN PRODUTO P "
                                          "ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO WHERE I.EMPRESA = :EMPRESA "
                                          "AND I.NUMERO = :NUMERO ORDER BY I.ITEM"),
                           {{"EMPRESA", empresa}, {"NUMERO", saida}});
        // The supplier's city gives the origin state; the company's city gives the destination,
        // with the state stored on the company as the fallback. Every join is a left join, so an
        // empty result can only mean that the inbound invoice is missing, not its supplier or a
        // city.
        auto ent = abrir(c,
                         QStringLiteral("SELECT N.TRANSACAO, N.NFEREF, UF.UF AS ORIGEM, COALESCE(UE.UF, E.UF) AS DESTINO "
                                        "FROM NF_ENTRADA N LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = N.FORNECEDOR "
                                        "LEFT JOIN CIDADE UF ON UF.CIDADE = F.CIDADE LEFT JOIN EMPRESA E ON "
                                        "E.EMPRESA = N.EMPRESA LEFT JOIN CIDADE UE ON UE.CIDADE = E.CIDADE "
                                        "WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO"),
                         {{"EMPRESA", empresa}, {"NUMERO", entrada}});
        // One message covers the refusal: a missing outbound invoice is told first, even when the
        // inbound one is missing too. Nothing has been written yet and ok stays false, so the
        // return leaves both invoices as they were.
        if (cab->IsEmpty() || itens->IsEmpty() || ent->IsEmpty()) {
            r.mensagens = {cab->IsEmpty() || itens->IsEmpty() ? QStringLiteral("Número do Saída não encontrado !")
                                                              : QStringLiteral("Nota fiscal de entrada não encontrada !!!")};
            return r;
        }
        r.transacao = inteiro(*ent, "TRANSACAO");
        r.ufOrigem = texto(*ent, "ORIGEM").toUpper();
        r.ufDestino = texto(*ent, "DESTINO").toUpper();
        // The 44 characters kept of the key are the full length of an NF-e access key. A second
        // import into the same invoice finds NFEREF filled and skips this update, though its items
        // and totals are still replaced.
        if (texto(*ent, "NFEREF").isEmpty())
            executar(c,
                     QStringLiteral("UPDATE NF_ENTRADA SET PROPRIA = 'S', NFEREF = :CHAVE, FINALIDADE_EMISSAO = :F "
                                    "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                     {{"CHAVE", texto(*cab, "CHAVE").left(44)},
                      {"F", kFinalidadeDevolucao},
                      {"EMPRESA", empresa},
                      {"NUMERO", entrada}});
        // The old lines go before the new ones are inserted because the new ones bring the
        // outbound item numbers, which could collide with those already there. Both steps share
        // one transaction, so the invoice is not committed without its lines.
        executar(c, QStringLiteral("DELETE FROM NF_ENTRADA_ITEM WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                 {{"EMPRESA", empresa}, {"NUMERO", entrada}});
        // The parameters are bound by position, so the list given to ExecSQL must keep this column
        // order. DESCONTO is a fixed 0 because VALOR is already net of the discount; storing the
        // discount again would take it off twice.
        Query &inserir = c.prepared(QStringLiteral(
            "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, "
            "CST_COFINS, CST_IPI, CODIGO_OBS, CODIGO_AJUSTE, TABELA_RFB, GRUPO_RFB, ALIQUOTA_ICMS, ALIQUOTA_PIS, "
            "ALIQUOTA_COFINS, ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, "
            "BASE_CALCULO_COFINS, BASE_CALCULO_ST, BASE_CALCULO_IPI, VALOR, DESCONTO, TOTAL) VALUES (?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"));
        for (int i = 0; i < itens->RecordCount(); ++i) {
            const int produto = inteiro(*itens, "PRODUTO", i);
            const auto conj = ConjuntoDoProduto(c, empresa, produto, r.transacao, r.ufOrigem, r.ufDestino);
            // A product without a tax set does not stop the import: the line is skipped, a message
            // is added and the result still ends as ok. Each such line overwrites grupoFaltante,
            // so after two of them the messages name both while the group is that of the second.
            if (!conj) {
                const TributacaoFaltante f = ConjuntoFaltante(c, empresa, produto, r.transacao, r.ufOrigem, r.ufDestino);
                r.mensagens << MensagemTributacaoAusente(usuario, f);
                r.grupoFaltante = f.grupo;
                continue;
            }
            const ValorItemImportado v =
                ValorDoItemDeSaida(decimal(*itens, "VALOR", i), decimal(*itens, "DESCONTO", i), decimal(*itens, "QTD", i));
            const auto d = [&](const char *n) { return dec(decimal(*itens, n, i)); };
            // Two sources meet in each line: the CFOP, the CST codes, ALIQUOTA and the RFB fields
            // come from the tax set found for the inbound transaction, while the percentage rates
            // and the calculation bases are those of the outbound line.
            inserir.ExecSQL({empresa, entrada, inteiro(*itens, "ITEM", i), produto, d("QTD"), conj->valor("ALIQUOTA"),
                             conj->valor("CFOP"), conj->valor("CST_ICMS"), conj->valor("CST_PIS"),
                             conj->valor("CST_COFINS"), conj->valor("CST_IPI"), conj->valor("CODIGO_OBS"),
                             conj->valor("CODIGO_AJUSTE"), conj->valor("TABELA_RFB"), conj->valor("GRUPO_RFB"),
                             d("ALIQUOTA_ICMS"), d("ALIQUOTA_PIS"), d("ALIQUOTA_COFINS"), d("ALIQUOTA_IPI"),
                             d("ALIQUOTA_SUBSTITUICAO"), d("BASE_CALCULO_ICMS"), d("BASE_CALCULO_PIS"),
                             d("BASE_CALCULO_COFINS"), d("BASE_CALCULO_ST"), d("BASE_CALCULO_IPI"), dec(v.valor),
                             dec(v.total)});
            ++r.itens;
        }
        // Has to run after the inserts and before the header update that follows; in the opposite
        // order the rebuilt totals would remain. That update takes its figures from the whole
        // outbound header, also when lines were skipped above. Its rounding sends halves to the
        // even digit: 10.125 becomes 10.12 and 10.135 becomes 10.14.
        GerarEscrituracaoEntrada(c, empresa, entrada);
        // the outbound totals stand over what the rebuild wrote
        executar(c,
                 QStringLiteral("UPDATE NF_ENTRADA SET TOTAL_PRODUTOS = :PRODUTOS, BASE_CALCULO_ICMS = :BASE, "
                                "ICMS = :ICMS, VALOR_CONTABIL = :CONTABIL, TOTAL = :CONTABIL, MENSAGEMADICIONAL = :M "
                                "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                 {{"PRODUTOS", dec(decimal(*cab, "TOTAL_PRODUTO").roundHalfEven(2))},
                  {"BASE", dec(decimal(*cab, "BASE_CALCULO_ICMS").roundHalfEven(2))},
                  {"ICMS", dec(decimal(*cab, "ICMS").roundHalfEven(2))},
                  {"CONTABIL", dec(decimal(*cab, "VALOR_CONTABIL").roundHalfEven(2))},
                  {"M", QStringLiteral("REFERENTE A NOTA FISCAL %1").arg(dbvalue::toInt(cab->value(QStringLiteral("NF"), 0)))},
                  {"EMPRESA", empresa},
                  {"NUMERO", entrada}});
        // The single commit of the import; ok is set after it, so a caller that sees ok knows the
        // data was stored.
        ts.commit();
        r.ok = true;
        return r;
    });
}

// Without a connection argument the form works on that of the main data module. Fields and buttons
// are built here, but the invoice numbers are filled in by FormShow.
TfrmImportarSaida::TfrmImportarSaida(Connection *conexao, QWidget *parent)
    : Form(parent), conn_(conexao ? conexao : &VIVudorov->CONEXAO)
{
    setObjectName(QStringLiteral("TfrmImportarSaida"));
    setCaption(QStringLiteral("Importar Saída"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    txtSaida = new QLineEdit(this);
    txtSaida->setObjectName(QStringLiteral("txtSaida"));
    // The upper limit of nine digits stays below the largest int, 2147483647, so toInt in OK
    // cannot overflow on a typed number. A field left empty converts to 0.
    txtSaida->setValidator(new QIntValidator(0, 999999999, txtSaida));
    txtEntrada = new QLineEdit(this);
    txtEntrada->setObjectName(QStringLiteral("txtEntrada"));
    txtEntrada->setReadOnly(true); // every step acts on the invoice open in the inbound form
    campos->addRow(QStringLiteral("Informe o Número Fiscal Saída"), txtSaida);
    campos->addRow(QStringLiteral("Imforme o Número Fiscal Entrada"), txtEntrada);
    raiz->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto *sair = new QPushButton(QStringLiteral("&Sair"), this);
    sair->setObjectName(QStringLiteral("cmdSair"));
    botoes->addWidget(cmdOK);
    botoes->addWidget(sair);
    raiz->addLayout(botoes);
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    raiz->addWidget(StatusBar);
    connect(cmdOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(sair, &QPushButton::clicked, this, [this] { Close(); });
}

// Runs each time the form is shown, so the numbers follow the invoices current at that moment. It
// also enables cmdOK again, which OK disables after a finished import.
void TfrmImportarSaida::FormShow()
{
    Form::FormShow();
    txtSaida->setText(QString::number(NumeroNFSaida));
    txtEntrada->setText(QString::number(NumeroNFEntrada));
    cmdOK->setEnabled(true);
    txtSaida->setFocus();
}

// Runs the import and reports it. A DbError ends in an error box with the button still enabled, so
// the user can try again.
void TfrmImportarSaida::OK()
{
    ImportacaoSaida r;
    try {
        // Lives only inside the try block, so it is gone before any of the dialogs below opens.
        AguardeProcessando aguarde;
        r = ImportarSaidaNaEntrada(*conn_, EmpresaAtual, txtSaida->text().trimmed().toInt(),
                                   txtEntrada->text().trimmed().toInt(), UsuarioAtual);
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    // Shown before ok is tested, because the list carries the refusal as well as the products
    // skipped by an import that succeeded.
    for (const QString &m : r.mensagens)
        Dialogs::Information(m);
    if (!r.ok)
        return;
    StatusBar->setText(QStringLiteral("Item [%1]").arg(r.itens));
    // Hands over the complete key of the missing tax set: company, transaction, group and both
    // states. With group 0 nothing was missing, and the shared variables keep their earlier
    // values.
    if (r.grupoFaltante) {
        TributacaoEmpresa = QString::number(EmpresaAtual);
        TributacaoTransacao = QString::number(r.transacao);
        TributacaoGrupo = QString::number(r.grupoFaltante);
        TributacaoUFOrigem = r.ufOrigem;
        TributacaoUFDestino = r.ufDestino;
    }
    // Prevents a second import by another click; showing the form again lifts this.
    cmdOK->setEnabled(false);
    Dialogs::Information(QStringLiteral("Concluído !"));
}

// Registers a factory under the class name. The form is built only when the factory is called, so
// the main connection is looked up then and not at registration.
[[gnu::cold]] void RegistrarFormulariosImportarSaida()
{
    FormRegistry::registrar(QStringLiteral("TfrmImportarSaida"), [] { return new TfrmImportarSaida; });
}
