// A small firm's month on a database the first run made and nothing else:
// the registers a clerk types on their own forms (their tests type them by
// keys) are written as those forms write them; the month's documents go
// through the routines the user's actions call. A counter sale with an item
// discount closed at the checkout, approved and invoiced as an NFC-e sent
// on the NFC-e form; an NF-e of goods with IPI and ST to another state sent
// on the emission form, both authorised by the fake authority on loopback;
// a service order approved and invoiced; the billing run of a customer with
// billing terms; two purchases typed and approved; the counter's receipt
// and a bank return with a fee; the assessment of the month that closes the
// quarter; the journal and the balance sheet. What the customer paid, what the authority read and what
// the accountant checks are one amount at every step.
#include "first_run_db.h"
#include "tests/registers/register_fixture.h"
#include "tests/invoicing/order_invoicing/nfce_schema.h"
#include "test_settings.h"
#include "tests/support/fake_authority_fixture.h"
#include "tests/support/main_module_db.h"

#include "accounting/books/books_forms.h"
#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/startup.h"
#include "accounting/journal.h"
#include "banking/files/return_settlement.h"
#include "core/kernel/calc_fields.h"
#include "core/report/format_float.h"
#include "core/report/report_output.h"
#include "edocs/nfce/nfce_document.h"
#include "edocs/nfce/nfce_form.h"
#include "invoicing/nfe/emission_form.h"
#include "invoicing/nfe/nfe_document.h"
#include "invoicing/nfe/off_screen.h"
#include "invoicing/nfe/transmission.h"
#include "invoicing/invoicing_registration.h"
#include "invoicing/order_invoicing.h"
#include "purchases/inbound/inbound_approval.h"
#include "receivables/billing/billing_run.h"
#include "receivables/receivables_registration.h"
#include "receivables/settlement_form.h"
#include "sales/checkout/checkout_form.h"
#include "sales/order_approval.h"
#include "sales/order_form.h"
#include "sales/order_totals.h"
#include "services/orders/order_approval.h"
#include "services/orders/order_invoice.h"
#include "taxbooks/assessment/assessment_run.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace referencias;

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

} // namespace

void PrintTo(const Decimal &v, std::ostream *os) { *os << v.toString().toStdString(); }

namespace
{

class MesDoDinheiro : public ComAutoridadeFalsa<RegisterFormsTest>
{
protected:
    void SetUp() override
    {
        ComAutoridadeFalsa::SetUp();
        if (HasFatalFailure())
            return;
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        RegistrarLancadorContabil();
        PrepararComoOErpSetup(dm.CONEXAO);
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        // the NFC-e's settings live in the installation's files
        instalacao_ = std::make_unique<InstalacaoDoTeste>(PastaInstalacaoDoTeste());
        Deployment::ensure(instalacao_->pasta());
        Deployment::load(instalacao_->pasta());
        Deployment::current().setDriveCRoot(raiz_.filePath(QStringLiteral("c")));
        DefinirPastaDoPrograma(raiz_.path());
        DefinirEscalaEsperaNFe(0.001);
        RegistrarFormulariosNFCe();
        RegistrarFormulariosFaturamento();
        RegistrarFormulariosReceber();
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        DefinirPastaDoPrograma(QString());
        DefinirEscalaEsperaNFe(1);
        TfrmSPEDNFe::DefinirAjustesComponente({});
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        LiberarModulosDeArea();
        RegisterFormsTest::TearDown();
        instalacao_.reset();
    }
    std::unique_ptr<InstalacaoDoTeste> instalacao_;
    QTemporaryDir raiz_;
    QString linha(const QString &sql) { return dbvalue::toString(scalar(sql)).trimmed(); }
    Decimal valor(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }
    int inteiro(const QString &sql) { return int(dbvalue::toInt(scalar(sql))); }
    int conta(const char *numero)
    {
        return inteiro(QStringLiteral("SELECT MIN(CODIGO) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND TRIM(CONTA) = '%1'")
                           .arg(QLatin1String(numero)));
    }
    static AutorizacaoPedido supervisor()
    {
        AutorizacaoPedido a;
        a.usuario = QStringLiteral("ANA");
        a.terminal = QStringLiteral("CAIXA01");
        a.supervisor = true;
        return a;
    }
    std::vector<int> faturas(const QString &onde)
    {
        std::vector<int> r;
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT PA.FATURA FROM RECEBER_PARCELA PA JOIN RECEBER R ON R.RECEBER = PA.RECEBER "
                                "WHERE R.EMPRESA = 1 AND %1 ORDER BY PA.PARCELA")
                     .arg(onde));
        q.Open();
        for (int i = 0; i < q.RecordCount(); ++i)
            r.push_back(int(dbvalue::toInt(q.value(QStringLiteral("FATURA"), i))));
        return r;
    }
};

TEST_F(MesDoDinheiro, TheMonthsMoneyIsOneAmountFromTheCounterToTheBalanceSheet)
{
    const QDate hoje = QDate::currentDate();
    const int receita = conta("1.2"), clientes = conta("1.1"), caixa = conta("3.1");
    ASSERT_GT(receita, 0);
    ASSERT_GT(clientes, 0);
    ASSERT_GT(caixa, 0);
    const std::optional<Municipio> saoPaulo = ProcurarMunicipio(dm.CONEXAO, QStringLiteral("São Paulo/SP"));
    ASSERT_TRUE(saoPaulo);

    // ---- the registers, as their forms write them
    // the company's NF-e data (address, state registration, the homologation
    // environment, the test certificate; the fake authority answers as "SP")
    // and its regime, normal
    exec(QStringLiteral("UPDATE EMPRESA SET ENDERECO = 'RUA PARANA', NUMERO = 100, BAIRRO = 'CENTRO', CEP = '85800-000', "
                        "INSCRICAO = '9012345678', DDD_FONE = 45, FONE = '32251234', NFE_AMBIENTE = '2 - HOMOLOGACAO', "
                        "NFE_EMISSOR = 'PR', NFE_VERSAO = '4.00', NFE_WS = 'SP', NFE_CERTIFICADO = '%1', "
                        "ENQUADRAMENTO = '02 - NORMAL', INDICE_SIMPLES = 0 WHERE EMPRESA = 1")
             .arg(pki_->nomeCertificado()));
    {
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("UPDATE EMPRESA SET NFCE_AMBIENTE = '2', NFCE_ID = '000001', NFCE_CSC = :CSC, "
                                "NFCE_VERSAOQRCODE = '2', NFCE_HTTP = NULL WHERE EMPRESA = 1"));
        q.setParam(QStringLiteral("CSC"), Deployment::current().seal(QStringLiteral("CSC-DE-TESTE-0123456789")));
        q.ExecSQL();
    }
    ASSERT_TRUE(iniciarAutoridade("autoriza"));
    TfrmSPEDNFe::DefinirAjustesComponente([this](QWidget *) { return sefaz_->ajustes(*pki_); });
    // the sale posts: the customer's account debited, the sales revenue credited
    exec(QStringLiteral("UPDATE TRANSACAO SET CONTABILIZAR = 'S', CONTA_CREDITO = %1 WHERE EMPRESA = 1 AND TRANSACAO = 1")
             .arg(receita));
    // the accountant's review of the first run's sale: 17 % inside the state;
    // to São Paulo 12 % with IPI 10 %, CST 10 and ST at a margin of 40 % on SP's 18 %
    exec(QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET ALIQUOTA = 2, CST_ICMS = 0 WHERE EMPRESA = 1 AND TRANSACAO = 1"));
    exec(QStringLiteral(
        "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, ALIQUOTA, "
        "CST_ICMS, DESCRICAO, BC_ICMS, CST_PIS, ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS, CST_IPI, ALIQUOTA_IPI, "
        "ALIQUOTA_SUBSTITUICAO, IVA_ALIQUOTA_INTERNA, CST_IBSCBS, CCLASSTRIB, MENSAGEM) VALUES (1, 1, 1, 2, 'PR', 'SP', "
        "6401, 1, 10, 'VENDA SP COM ST', 100, 49, 0, 49, 0, 50, 10, 40, 18, '000', '000001', 0)"));
    // a consumer, a company of São Paulo, a product and a service
    const int cidade = inteiro(QStringLiteral("SELECT CIDADE FROM EMPRESA WHERE EMPRESA = 1"));
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO, CODIGO_IBGE, PAIS) SELECT "
                        "COALESCE(MAX(CIDADE), 0) + 1, 'SAO PAULO', 'SP', %1, '%1', (SELECT PAIS FROM CIDADE WHERE "
                        "CIDADE = %2) FROM CIDADE")
             .arg(saoPaulo->ibge)
             .arg(inteiro(QStringLiteral("SELECT CIDADE FROM EMPRESA WHERE EMPRESA = 1"))));
    const int cidadeSP = inteiro(QStringLiteral("SELECT MAX(CIDADE) FROM CIDADE"));
    for (const auto &[cliente, pessoa, nome, documento, cid, ie] :
         {std::tuple{20, "F", "MARIA DA SILVA", "529.982.247-25", cidade, ""},
          std::tuple{21, "J", "COMERCIAL PAULISTA LTDA", "11.444.777/0001-61", cidadeSP, "110042490114"}})
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, NUMERO, "
                            "BAIRRO, CEP, %1, INSCRICAO, PLANO_CONTAS, ATIVO, VENDEDOR) VALUES (1, %2, '%3', '%4', '%4', "
                            "%5, 'RUA DAS FLORES', 10, 'CENTRO', '01001-000', '%6', '%7', %8, 'S', 1)")
                 .arg(QLatin1String(QLatin1String(pessoa) == QLatin1String("F") ? "CPF" : "CNPJ"))
                 .arg(cliente)
                 .arg(QLatin1String(pessoa), QLatin1String(nome))
                 .arg(cid)
                 .arg(QLatin1String(documento), QLatin1String(ie))
                 .arg(clientes));
    exec(QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, "
                        "SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, PRECO_CUSTO, PRECO_VENDA, DESCONTO_MAXIMO, "
                        "ATIVO, CODIGO_NCM, CODIGOBARRAS) VALUES (1, 1, 1, 1, 1, 1, 'ARROZ 5 KG', 1, 1, 'UN', 1, 1, 100, "
                        "12, 19.99, 50, 'S', '10063021', '7891234567895')"));
    for (const char *sql : {
             "INSERT INTO GRUPO_SERVICO (GRUPO, DESCRICAO) VALUES (1, 'INSTALACOES')",
             "INSERT INTO SERVICO (SERVICO, DESCRICAO, GRUPO, VALOR, GARANTIA, GRUPO_TRIBUTACAO) VALUES "
             "(1, 'INSTALACAO', 1, 130, 0, 1)",
             "INSERT INTO TECNICO (EMPRESA, TECNICO, NOME) VALUES (1, 1, 'JOAO TECNICO')",
             "INSERT INTO ATENDIMENTO (ATENDIMENTO, DESCRICAO) VALUES (1, 'BALCAO')",
             "INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, MODELO) "
             "VALUES (1, 1, 21, '2026-01-01', 'LOJA 1', 'BALCAO FRIGORIFICO', 'GERAL', 'BF-2')",
         })
        exec(QString::fromLatin1(sql));

    std::vector<int> notas; // the month's outbound invoices

    // ---- 1. the counter: 10 x 19,99 at 10 % for the consumer; the order
    // approved and invoiced as an NFC-e
    // on the checkout by keys: F2 with the consumer's code, the product's bar
    // code, 10 of it at its price, 10 % typed as its discount, F5
    int balcao = 0;
    QString mostrado;
    {
        TfrmCheckOut checkout;
        FormDriver::run(checkout, [&](FormDriver &c) {
            FormDriver::onNextModal([](FormDriver &cliente) {
                cliente.type(QStringLiteral("txtCliente"), QStringLiteral("20"));
                cliente.key(Qt::Key_Return);
                cliente.key(Qt::Key_Escape);
            });
            c.key(Qt::Key_F2);
            balcao = checkout.PedidoAtual();
            ASSERT_GT(balcao, 0);
            c.find<QLineEdit>(QStringLiteral("txtCodigoBarras"))->clear();
            c.type(QStringLiteral("txtCodigoBarras"), QStringLiteral("7891234567895"));
            c.key(Qt::Key_Return);
            if (c.focusedName() == QLatin1String("txtLote"))
                c.key(Qt::Key_Return); // no batch
            ASSERT_EQ(c.focusedName(), QStringLiteral("txtQuantidade"));
            c.find<QLineEdit>(QStringLiteral("txtQuantidade"))->clear();
            c.type(QStringLiteral("10"));
            c.key(Qt::Key_Return);
            if (c.focusedName() == QLatin1String("txtQuantidade"))
                c.key(Qt::Key_Down); // past the stock warning
            ASSERT_EQ(c.focusedName(), QStringLiteral("txtValor"));
            c.key(Qt::Key_Return);
            ASSERT_EQ(c.focusedName(), QStringLiteral("txtDesconto"));
            c.find<QLineEdit>(QStringLiteral("txtDesconto"))->clear();
            c.type(QStringLiteral("10"));
            c.key(Qt::Key_Return);
            mostrado = checkout.pnlTotalComDesconto->text();
            Dialogs::script({Dialogs::Yes});
            c.key(Qt::Key_F5);
        });
    }
    EXPECT_EQ(mostrado, QStringLiteral("179,91"));
    const Decimal cobrado = d("179.91");
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTAL FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = %1").arg(balcao)), cobrado);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT CLIENTE FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = %1").arg(balcao)), 20);
    // the order form shows the order the checkout closed: "B - Faturar" of
    // its quick menu approves it, its NFC-e button writes its NFC-e and opens
    // the NFC-e form, which sends it to the authority
    UsuarioSuper = QStringLiteral("S");
    bool transmitida = false;
    {
        TLCT_VENDA venda;
        FormDriver::run(venda, [&](FormDriver &v) {
            ASSERT_EQ(venda.Dados().FieldByName(QStringLiteral("PEDIDO")).AsInteger(), balcao);
            if (!venda.MNURapido->isVisible())
                v.key(Qt::Key_F10);
            ASSERT_TRUE(venda.MNURapido->isVisible());
            QTest::keyClick(venda.MNURapido, Qt::Key_B); // "B - Faturar"
            v.processEvents();
            EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Pedido %1 aprovado !!!").arg(balcao)))
                << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
            venda.MNURapido->hide();
            venda.activateWindow();
            v.processEvents();
            Dialogs::script({Dialogs::Yes}); // "Atenção: Confirma a NFCe ?"
            FormDriver::onNextModal([&](FormDriver &f) {
                transmitida = true;
                f.click(QStringLiteral("cmdTransmitir"));
                const QString log = f.find<QPlainTextEdit>(QStringLiteral("mErro"))->toPlainText();
                EXPECT_TRUE(log.endsWith(QStringLiteral("NFe Autorizada !!!"))) << log.toStdString();
            });
            ASSERT_TRUE(venda.cmdNFCe->isVisible());
            v.focus(QStringLiteral("cmdNFCe"));
            v.key(QStringLiteral("cmdNFCe"), Qt::Key_Space);
        });
    }
    EXPECT_TRUE(transmitida) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    const int numeroNFCe = NotaDoPedido(dm.CONEXAO, 1, balcao);
    ASSERT_GT(numeroNFCe, 0);
    notas.push_back(numeroNFCe);
    {
        const DocumentoNFCe doc = MontarDocumentoNFCe(dm.CONEXAO, 1, numeroNFCe);
        ASSERT_TRUE(doc.gerado) << doc.mensagens.join(QStringLiteral(" | ")).toStdString();
        const QString xml = QString::fromUtf8(doc.xml);
        EXPECT_TRUE(xml.contains(QStringLiteral("<vNF>179.91</vNF>"))) << xml.toStdString();
        // the gross unit, the quantity and the item's discount
        EXPECT_TRUE(xml.contains(QStringLiteral("<vProd>199.90</vProd>"))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QStringLiteral("<vDesc>19.99</vDesc>"))) << xml.toStdString();
        if (!PastaEsquemasNFe().isEmpty())
            EXPECT_EQ(ErrosEsquemaNFCe(doc.xml, doc.chave).toStdString(), std::string());
    }
    {
        const EstadoNFe e = LerEstadoNFe(dm.CONEXAO, 1, numeroNFCe);
        EXPECT_EQ(e.status, 100);
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<vNF>179.91</vNF>"))) << e.xml.toStdString();
    }
    const QString doBalcao = QStringLiteral(" WHERE EMPRESA = 1 AND PEDIDO = %1").arg(balcao);
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(numeroNFCe)), cobrado);
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(TOTAL) FROM RECEBER") + doBalcao), cobrado);
    EXPECT_EQ(valor(QStringLiteral("SELECT C.VALOR FROM CONTABIL C JOIN PEDIDO P ON P.LANCAMENTO_CONTABIL = "
                                   "C.LANCAMENTO AND C.EMPRESA = P.EMPRESA WHERE P.EMPRESA = 1 AND P.PEDIDO = %1")
                      .arg(balcao)),
              cobrado);
    // paid at the counter, on the settlement form: the amount it offers, F5;
    // neither the receipt nor the notice printed. The cash row is what it charged
    {
        const std::vector<int> doPedido = faturas(QStringLiteral("R.PEDIDO = %1").arg(balcao));
        ASSERT_EQ(doPedido.size(), 1u);
        FaturaReceber = doPedido.front();
        TBAIXA_RECEBER baixa;
        Dialogs::script({Dialogs::No, Dialogs::No});
        FormDriver::run(baixa, [&](FormDriver &b) {
            ASSERT_TRUE(baixa.inserindo());
            EXPECT_EQ(b.find<QLineEdit>(QStringLiteral("dbValorRecebido"))->text(), QStringLiteral("179,91"));
            b.key(Qt::Key_F5);
            EXPECT_FALSE(baixa.inserindo()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        });
        EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(SUM(C.CREDITO - C.DEBITO), 0) FROM RECEBER_BAIXA B JOIN "
                                       "RECEBER_BAIXA_LANCAMENTO L ON L.NUMERO = B.NUMERO JOIN CAIXA C ON "
                                       "C.NUMERO = L.CAIXA WHERE B.FATURA = %1")
                            .arg(doPedido.front())),
                  cobrado);
    }

    // ---- 2. an NF-e to São Paulo: 1 x 37,05 with IPI 10 % and ST
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, TRANSACAO, ESPECIE, FORMAPGTO, SITUACAO, CLIENTE, "
                        "VENDEDOR, TRANSPORTADOR, TABELA, ROMANEIO, CONFERENCIA, DESCONTO, ENTRADA, TIPO_FRETE) VALUES (1, 9001, "
                        "'%1', 1, 1, 1, 'N', 21, 1, 1, 1, 0, 'N', 0, 0, '9')")
             .arg(hoje.toString(Qt::ISODate)));
    exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                        "DESCONTO_PERCENTUAL, CUSTO) VALUES (1, 9001, 1, 1, 1, 37.05, 0, 0, 12)"));
    ASSERT_TRUE(GravarTotalPedido(dm.CONEXAO, 1, 9001));
    const ResultadoPedido aprovadoNFe = Faturar(dm.CONEXAO, 1, 9001, supervisor(), hoje);
    ASSERT_TRUE(aprovadoNFe.ok) << aprovadoNFe.mensagem.join(QLatin1Char(' ')).toStdString();
    const ResultadoNFe nfe = GerarNFe(dm.CONEXAO, 1, 9001, AutorNota{QStringLiteral("ANA"), QStringLiteral("CAIXA01"), hoje});
    ASSERT_TRUE(nfe.ok) << nfe.mensagens.join(QStringLiteral(" | ")).toStdString();
    notas.push_back(nfe.numero);
    NumeroNFSaida = nfe.numero;
    {
        TfrmSPEDNFe emissao;
        FormDriver::run(emissao, [&](FormDriver &e) {
            auto registro = [&] { return e.find<QPlainTextEdit>(QStringLiteral("mErro"))->toPlainText(); };
            e.focus(QStringLiteral("cmdEnviar"));
            e.key(QStringLiteral("cmdEnviar"), Qt::Key_Space);
            EXPECT_TRUE(registro().contains(QStringLiteral("Validação OK !"))) << registro().toStdString();
            e.focus(QStringLiteral("cmdRecibo"));
            e.key(QStringLiteral("cmdRecibo"), Qt::Key_Space);
            EXPECT_TRUE(registro().endsWith(QStringLiteral("NFe Autorizada !!!"))) << registro().toStdString();
        });
    }
    const EstadoNFe autorizada = LerEstadoNFe(dm.CONEXAO, 1, nfe.numero);
    EXPECT_EQ(autorizada.status, 100);
    // 37,05 + IPI 3,70 (3,705 to the even cent) + ST 51,87 x 18 % less 37,05 x 12 % = 4,89
    const Decimal totalNFe = valor(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(nfe.numero));
    EXPECT_EQ(totalNFe, d("45.64"));
    EXPECT_TRUE(autorizada.xml.contains(QStringLiteral("<vICMSST>4.89</vICMSST>"))) << autorizada.xml.toStdString();
    EXPECT_TRUE(autorizada.xml.contains(QStringLiteral("<vNF>45.64</vNF>"))) << autorizada.xml.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(ICMS_SUBSTITUICAO) FROM NF_SAIDA_ESCRITURA_ST WHERE NUMERO = %1")
                        .arg(nfe.numero)),
              d("4.89"));
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(TOTAL) FROM RECEBER WHERE EMPRESA = 1 AND PEDIDO = 9001")), totalNFe);

    // ---- 3. a service order: 2 x 130,00 less 5,30 of installation, approved and invoiced
    exec(QStringLiteral("INSERT INTO OS (EMPRESA, NUMERO, TRANSACAO, ATENDIMENTO, OBJETO, ENTRADA, SITUACAO, CLIENTE, "
                        "FORMAPGTO, ESPECIE, TECNICO, TRANSPORTADOR, TOTAL, TOTAL_ENTRADA, TOTAL_DESCONTO, TOTAL_SERVICO, "
                        "TOTAL_PRODUTO) VALUES (1, 301, 1, 1, 1, '%1', 'N', 21, 1, 1, 1, 1, 254.70, 0, 0, 254.70, 0)")
             .arg(hoje.toString(Qt::ISODate)));
    exec(QStringLiteral("INSERT INTO OS_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, PERCENTUAL_DESCONTO, "
                        "TECNICO, ISS) VALUES (1, 301, 1, 1, 2, 130, 2.65, 0, 1, 0)"));
    AutorizacaoPedido tecnico = supervisor();
    const ResultadoOS os = AprovarOS(dm.CONEXAO, 1, 301, tecnico, hoje);
    ASSERT_TRUE(os.ok) << os.mensagem.join(QLatin1Char('|')).toStdString();
    CapacidadeNotaOS capacidade;
    const ResultadoNotaOS notaOS =
        GerarNotaFiscalOS(dm.CONEXAO, 1, 301, capacidade, QStringLiteral("ANA"), QStringLiteral("CAIXA01"), hoje);
    ASSERT_TRUE(notaOS.ok) << notaOS.mensagem.join(QLatin1Char('|')).toStdString();
    for (long long n : notaOS.numeros)
        notas.push_back(int(n));
    const Decimal totalOS = valor(QStringLiteral("SELECT SUM(TOTAL) FROM NF_SAIDA WHERE EMPRESA = 1 AND OS = 301"));
    EXPECT_EQ(totalOS, d("254.70"));
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(TOTAL) FROM RECEBER WHERE EMPRESA = 1 AND OS = 301")), totalOS);
    // in the journal as a sale's approval posts it: the customer's account debited
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM CONTABIL WHERE EMPRESA = 1 AND DOCUMENTO = "
                                   "'OS0000301' AND CONTA_DEVEDORA = %1")
                        .arg(clientes)),
              totalOS);

    // ---- 4. two purchases of a supplier of the city typed and approved: 50 x 12,00 and 20 x 7,50
    exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, PESSOA, RAZAO, FANTASIA, CNPJ, CADASTRO, CIDADE, "
                        "ENDERECO, BAIRRO, CEP) VALUES (1, 1, 'J', 'DISTRIBUIDORA SUL LTDA', 'DIST SUL', "
                        "'11.444.777/0001-61', '%1', %2, 'RUA C', 'CENTRO', '85800-000')")
             .arg(hoje.toString(Qt::ISODate))
             .arg(cidade));
    const struct {
        int numero;
        const char *qtd, *valor, *total;
    } compras[] = {{1, "50", "12", "600"}, {2, "20", "7.5", "150"}};
    Decimal comprado;
    for (const auto &c : compras) {
        exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, NF, SERIE, MODELO, EMISSAO, ENTRADA, "
                            "SITUACAO_DOCUMENTO, FORNECEDOR, TRANSACAO, FORMAPGTO, TRANSPORTADOR, TOTAL_PRODUTOS, TOTAL) "
                            "VALUES (1, %1, %2, '1', (SELECT CODIGO FROM MODELO WHERE TRIM(MODELO) = '55'), '%3', '%3', 0, "
                            "1, 2, 1, 1, %4, %4)")
                 .arg(c.numero)
                 .arg(4320 + c.numero)
                 .arg(hoje.toString(Qt::ISODate))
                 .arg(QLatin1String(c.total)));
        exec(QStringLiteral("INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, CFOP, "
                            "ALIQUOTA, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, "
                            "ALIQUOTA_COFINS, ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, "
                            "BASE_CALCULO_COFINS, BASE_CALCULO_IPI, BASE_CALCULO_ST) VALUES (1, %1, 1, 1, %2, %3, 0, %4, "
                            "1102, 2, 0, 98, 98, 3, 17, 0, 0, 0, 0, %4, 0, 0, 0, 0)")
                 .arg(c.numero)
                 .arg(QLatin1String(c.qtd), QLatin1String(c.valor), QLatin1String(c.total)));
        AutorCompra quem;
        quem.usuario = QStringLiteral("ANA");
        quem.terminal = QStringLiteral("CAIXA01");
        const ResultadoEntrada e = AprovarEntrada(dm.CONEXAO, 1, c.numero, quem);
        ASSERT_TRUE(e.ok) << e.mensagem.join(QLatin1Char('|')).toStdString();
        comprado += d(c.total);
    }

    // ---- 5. the billing run of a customer with billing terms (89,90 a month,
    // due on the 10th): its title posted as a sale's, its service invoice
    exec(QStringLiteral("UPDATE EMPRESA SET COBRANCA_PLANO_CONTAS = %1, COBRANCA_ESPECIE = 1, COBRANCA_FORMA_PGTO = 1, "
                        "COBRANCA_TRANSACAO = 1, COBRANCA_CFOP = 5933, COBRANCA_CFOP_OS = 5933, COBRANCA_ISS = 5, "
                        "COBRANCA_SERVICO = 1, COBRANCA_MENSAGEM = 0, COBRANCA_TRANSPORTADOR = 1, "
                        "COBRANCA_JURO_DIARIO = 0.23 WHERE EMPRESA = 1")
             .arg(clientes));
    exec(QStringLiteral("UPDATE CLIENTE SET COBRANCA = 'S', COBRANCA_VALOR = 89.90, COBRANCA_DIA = 10, COBRANCA_BANCO = 756, "
                        "COBRANCA_DESCONTO = 0 WHERE CLIENTE = 21"));
    const std::vector<ClienteCobranca> cobrados = ListarClientesCobranca(dm.CONEXAO, 1);
    ASSERT_EQ(cobrados.size(), 1u);
    const ResultadoCobranca titulos = GerarFinanceiroCobranca(dm.CONEXAO, 1, hoje, cobrados);
    ASSERT_EQ(titulos.gerados, 1) << titulos.avisos.join(QLatin1Char('|')).toStdString();
    const ResultadoCobranca notasCobranca = GerarNotasCobranca(dm.CONEXAO, 1, hoje, cobrados);
    ASSERT_EQ(notasCobranca.documentos.size(), 1u) << notasCobranca.avisos.join(QLatin1Char('|')).toStdString();
    // the run answers the fiscal number of its invoice
    const int notaCobranca = inteiro(QStringLiteral("SELECT NUMERO FROM NF_SAIDA WHERE EMPRESA = 1 AND NF = %1 AND "
                                                    "CLIENTE = 21 AND OS IS NULL")
                                         .arg(notasCobranca.documentos.front()));
    ASSERT_GT(notaCobranca, 0);
    notas.push_back(notaCobranca);
    const Decimal mensalidade = d("89.90");
    EXPECT_EQ(valor(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(notaCobranca)), mensalidade);
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(SUM(C.VALOR), 0) FROM CONTABIL C JOIN RECEBER R ON R.EMPRESA = "
                                   "C.EMPRESA AND R.LOTE_CONTABILIDADE = C.LANCAMENTO WHERE R.RECEBER = %1 AND "
                                   "C.CONTA_DEVEDORA = %2")
                        .arg(titulos.documentos.front())
                        .arg(clientes)),
              mensalidade);

    // ---- 6. the bank's return: the NF-e's title paid with a fee of 1,85 into the bank account
    exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ENCERRADA, BANCO, "
                        "PLANO_CONTAS, ABERTURA) VALUES (2, 1, '12345-6', 'SICOOB CENTRO', 'N', 'S', %1, '2026-01-01')")
             .arg(conta("3.2")));
    std::vector<TituloRetorno> retorno;
    for (int f : faturas(QStringLiteral("R.PEDIDO = 9001"))) {
        TituloRetorno t;
        t.linha = int(retorno.size()) + 2;
        t.chave = QString::number(f);
        t.ocorrencia = QStringLiteral("06");
        t.pagamento = true;
        t.valorPago = valor(QStringLiteral("SELECT VALOR FROM RECEBER_PARCELA WHERE FATURA = %1").arg(f));
        t.tarifa = d("1.85");
        t.dataCredito = hoje;
        retorno.push_back(t);
    }
    ASSERT_EQ(retorno.size(), 1u);
    const ResultadoRetorno baixados = BaixarRetorno(dm.CONEXAO, {2, 1}, retorno);
    ASSERT_EQ(baixados.quantos(SituacaoRetorno::Baixado), 1) << baixados.resumo().toStdString();
    const Decimal tarifas = d("1.85");
    // the bank's account in the cash book and in the journal: what the bank credited
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(SUM(CREDITO - DEBITO), 0) FROM CAIXA WHERE EMPRESA = 1 AND "
                                   "CONTA_CORRENTE = 2")),
              totalNFe - tarifas);
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM CONTABIL WHERE EMPRESA = 1 AND CONTA_DEVEDORA = %1 "
                                   "AND CONTA_CREDORA = %2")
                        .arg(conta("2.3.3"))
                        .arg(conta("3.2"))),
              tarifas);

    // ---- 7. the assessment of the month (December closes the quarter)
    const QDate de(hoje.year(), hoje.month(), 1), ate = de.addMonths(1).addDays(-1);
    const ResultadoApuracao apuracao =
        ApurarImpostos(dm.CONEXAO, 1, de, ate, {QStringLiteral("ANA"), QStringLiteral("CAIXA01"), hoje, QStringLiteral("10:00:00")});
    const QString apurado = QStringLiteral("SELECT %1 FROM IMPOSTO_APURACAO WHERE EMPRESA = 1 AND ANO = %2 AND MES = %3 "
                                           "AND IMPOSTO = %4");
    auto coluna = [&](const char *c, int imposto) {
        return valor(apurado.arg(QLatin1String(c)).arg(hoje.year()).arg(hoje.month()).arg(imposto));
    };
    // the outbound ICMS book: the goods invoices' totals (the counter's and the NF-e's)
    EXPECT_EQ(coluna("SAIDA_VLRCONTABIL", 1), cobrado + totalNFe) << apuracao.log.join(QLatin1Char('\n')).toStdString();
    // the inbound: what was bought
    EXPECT_EQ(coluna("ENTRADA_VLRCONTABIL", 1), comprado) << apuracao.log.join(QLatin1Char('\n')).toStdString();
    // the quarter's revenue: every invoice, the service order's too, less the NF-e's IPI and ST
    if (TrimestreDoMes(hoje.month(), hoje.year())) {
        EXPECT_EQ(coluna("SAIDA_VLRCONTABIL", 7), cobrado + totalNFe - d("3.70") - d("4.89") + totalOS + mensalidade);
        EXPECT_EQ(coluna("SAIDA_VLRCONTABIL", 6), coluna("SAIDA_VLRCONTABIL", 7));
    }

    // ---- 8. the journal: what was sold is the revenue's credit
    Decimal vendido;
    for (int n : notas)
        vendido += valor(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE NUMERO = %1").arg(n));
    EXPECT_EQ(vendido, cobrado + totalNFe + totalOS + mensalidade);
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM CONTABIL WHERE EMPRESA = 1 AND CONTA_CREDORA = %1")
                        .arg(receita)),
              vendido);
    // the cash account holds what was received
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM CONTABIL WHERE EMPRESA = 1 AND CONTA_DEVEDORA = %1")
                        .arg(caixa)),
              cobrado);

    // the month's result: the revenue group less the expenses booked, on the
    // installed chart (whose receivables are a revenue account, settled as
    // they are received) what came into the cash and the bank less the bank's fees
    const QString saldoDoGrupo =
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN D.CONTA STARTING WITH '%1' THEN C.VALOR ELSE 0 END), 0) - "
                       "COALESCE(SUM(CASE WHEN K.CONTA STARTING WITH '%1' THEN C.VALOR ELSE 0 END), 0) FROM CONTABIL C "
                       "LEFT JOIN PLANO_CONTAS D ON D.EMPRESA = C.EMPRESA AND D.CODIGO = C.CONTA_DEVEDORA "
                       "LEFT JOIN PLANO_CONTAS K ON K.EMPRESA = C.EMPRESA AND K.CODIGO = C.CONTA_CREDORA "
                       "WHERE C.EMPRESA = 1");
    const Decimal grupoReceitas = valor(saldoDoGrupo.arg(1)), grupoDespesas = valor(saldoDoGrupo.arg(2));
    EXPECT_EQ(grupoDespesas, tarifas);
    EXPECT_EQ(-grupoReceitas - grupoDespesas, cobrado + totalNFe - tarifas);
    EXPECT_EQ(valor(saldoDoGrupo.arg(3)), cobrado + totalNFe - tarifas);

    // ---- 9. the balance sheet of the month prints the revenue group's total
    EXPECT_NE(grupoReceitas, Decimal());
    DataInicial = de.toString(QStringLiteral("dd/MM/yyyy"));
    DataFinal = ate.toString(QStringLiteral("dd/MM/yyyy"));
    TRELBALANCO_PATRIMONIAL balanco;
    FormDriver::run(balanco, [&](FormDriver &b) { b.click(QStringLiteral("cmdImprimir")); });
    QStringList impresso;
    for (const ReportPage &p : balanco.RELATORIO.Documento().pages)
        for (int l = 0; l <= p.lineCount(); ++l)
            if (!p.text(l).trimmed().isEmpty())
                impresso << p.text(l).simplified();
    for (const auto &[grupo, saldo] : {std::pair{"RECEITAS", grupoReceitas}, std::pair{"DESPESAS", grupoDespesas}}) {
        const QString total = QStringLiteral("TOTAL DO %1 %2").arg(QLatin1String(grupo), FormatFloat(QStringLiteral("#,##0.00"), saldo));
        EXPECT_TRUE(impresso.contains(total)) << total.toStdString() << "\n"
                                              << impresso.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
