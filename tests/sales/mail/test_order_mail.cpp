// The order sent by e-mail: its page line by line, the recipient rule, each
// tracking stage's presets and page, and the dialog opened from the keys.
#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"

#include "sales/mail/order_mail.h"
#include "sales/mail/tracking_form.h"

#include "core/utils/fixed_record.h"

#include <QFile>
#include <QPushButton>

using namespace email_pedido;

namespace
{

PedidoHtml pedidoDeDoisItens()
{
    PedidoHtml p;
    p.pedido = 321;
    p.emissao = QDate(2026, 12, 1);
    p.empresa = QStringLiteral("LOJA & CIA");
    p.transacao = QStringLiteral("VENDA");
    p.plano = QStringLiteral("30/60/90");
    p.especie = QStringLiteral("BOLETO");
    p.transportador = QStringLiteral("PROPRIO");
    p.vendedor = QStringLiteral("ANA");
    p.celularVendedor = QStringLiteral("(41) 99999-0000");
    p.cliente = QStringLiteral("MERCADO <BOM>");
    p.pessoa = QStringLiteral("J");
    p.cnpj = QStringLiteral("11.222.333/0001-81");
    p.cpf = QStringLiteral("123.456.789-09");
    p.cidade = QStringLiteral("CURITIBA");
    p.uf = QStringLiteral("PR");
    p.bairro = QStringLiteral("CENTRO");
    p.endereco = QStringLiteral("RUA B");
    p.numero = QStringLiteral("10");
    p.itens = {{1, 101, QStringLiteral("PARAFUSO \"M6\""), QStringLiteral("UN"), QStringLiteral("ACME"),
                Decimal::fromString(QStringLiteral("2.6")), Decimal::fromString(QStringLiteral("1234.5")), Decimal(),
                Decimal::fromString(QStringLiteral("1234.5"))},
               {2, 102, QStringLiteral("PORCA"), QStringLiteral("UN"), QStringLiteral("ACME"), Decimal(1), Decimal(0),
                Decimal(0), Decimal(0)}};
    return p;
}

TEST(OrderMail, PageMatchesItsGoldenWithTheTextsEscaped)
{
    const QStringList linhas = LinhasHtmlPedido(pedidoDeDoisItens());
    const QString atual = linhas.join(QStringLiteral("\n")) + QLatin1Char('\n');
    if (qEnvironmentVariableIsSet("ERP_ATUALIZAR_GOLDENS")) {
        QFile f(QStringLiteral(ERP_GOLDEN_HTML));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(atual.toUtf8());
        return;
    }
    QFile f(QStringLiteral(ERP_GOLDEN_HTML));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(atual, QString::fromUtf8(f.readAll()));
    EXPECT_TRUE(linhas.contains(QStringLiteral("  <td align=\"right\" bgcolor=\"#F0F0F0\">3,000</td>")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("  <td align=\"right\" bgcolor=\"#F0F0F0\">1234,50</td>")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("<td align=\"right\"> Total R$: 1.234,50</td>")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("<h5>Cliente:MERCADO &lt;BOM&gt;</h5>")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("<h5>CNPJ:11.222.333/0001-81</h5>")));

    PedidoHtml pessoa = pedidoDeDoisItens();
    pessoa.pessoa = QStringLiteral("F");
    for (int i = 3; i <= 12; ++i)
        pessoa.itens.push_back({i, 100 + i, QStringLiteral("X"), {}, {}, Decimal(1), Decimal(1), {}, Decimal(1)});
    const QStringList l2 = LinhasHtmlPedido(pessoa);
    EXPECT_TRUE(l2.contains(QStringLiteral("<h5>CPF:123.456.789-09</h5>")));
    EXPECT_TRUE(l2.contains(QStringLiteral("<td align=\"left\" >12 Item(s)</td>")));
}

TEST(OrderMail, RecipientRule)
{
    struct Caso {
        const char *cliente, *vendedor, *destinatario, *copia;
    };
    const Caso casos[] = {
        {"cli@x.com", "", "cli@x.com", ""},
        {"cli@x.com", "ven@x.com", "ven@x.com", "ven@x.com"},
        {"", "ven@x.com", "ven@x.com", ""},
        {" ", "", "", ""},
    };
    for (const Caso &c : casos) {
        const Destinatarios d = DestinatariosPedido(QString::fromLatin1(c.cliente), QString::fromLatin1(c.vendedor));
        EXPECT_EQ(d.destinatario, QString::fromLatin1(c.destinatario)) << c.cliente << "/" << c.vendedor;
        EXPECT_EQ(d.copia, QString::fromLatin1(c.copia)) << c.cliente << "/" << c.vendedor;
    }
}

TEST(OrderMail, EachTrackingStagePresetsItsMessage)
{
    struct Caso {
        Etapa etapa;
        const char *texto, *prefixo;
        bool pagina, anexo;
    };
    const Caso casos[] = {
        {Etapa::Email, "Segue anexo", "Emissão de Pedido ", true, true},
        {Etapa::Recebido, "Pedido Recebido", "Pedido Recebido ", true, true},
        {Etapa::Separado, "Pedido Separado", "Pedido Separado ", true, true},
        {Etapa::NotaFiscal, "NFe Emitida", "NFe Emitida ", false, false},
        {Etapa::Carregado, "Pedido na Transportadora", "Pedido na Transportadora ", true, false},
        {Etapa::Entrega, "Pedido Entregue", "Pedido Entregue ", true, false},
        {Etapa::ParaEntrega, "Segue anexo", "Para entrega ", true, true},
        {Etapa::EntregueAnexo, "Segue anexo", "Pedido Entregue ", true, true},
        {Etapa::NotaFiscalEmitida, "Segue anexo", "Nota Fiscal Emitida ", true, true},
        {Etapa::RecebidoAnexo, "Segue anexo", "Pedido Recebido ", true, true},
    };
    const QDateTime quando(QDate(2026, 12, 17), QTime(9, 5));
    for (const Caso &c : casos) {
        const Mensagem m = MensagemPedido(c.etapa, pedidoDeDoisItens(), QStringLiteral("LOJA"), quando);
        EXPECT_EQ(m.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(m.assunto, QString::fromUtf8(c.prefixo) + QStringLiteral("17/12/2026  -  09:05")) << c.texto;
        EXPECT_EQ(m.comPagina, c.pagina) << c.texto;
        EXPECT_EQ(!m.anexo1.isEmpty(), c.anexo) << c.texto;
        EXPECT_EQ(m.remetente, QStringLiteral("LOJA"));
    }
}

class OrderMailForms : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        RegistrarFormulariosEmailPedido();
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 101);
        semente::pedido(dm.CONEXAO, 321);
        semente::item(dm.CONEXAO, 321, 1, 101, QStringLiteral("10"), QStringLiteral("2"));
        exec(QStringLiteral("UPDATE CLIENTE SET EMAIL = 'cli@x.com' WHERE CLIENTE = 10"));
        PedidoSelecionado = 321;
        QFile::remove(CaminhoHtmlPedido());
    }
};

TEST_F(OrderMailForms, TrackingButtonsWriteThePageAndOpenTheDialog)
{
    TfrmPedidoRastreamento f;
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &) {});
        d.click(QStringLiteral("cmdNotaFiscal"));
        EXPECT_FALSE(QFile::exists(CaminhoHtmlPedido())); // this stage has no page
        EXPECT_EQ(EmailMensagem, QStringLiteral("NFe Emitida"));
        EXPECT_EQ(EmailDestinatario, QStringLiteral("cli@x.com"));
        EXPECT_EQ(EmailRemetente, QStringLiteral("LOJA TESTE"));
        FormDriver::onNextModal([](FormDriver &) {});
        d.click(QStringLiteral("cmdRecebido"));
        EXPECT_EQ(EmailAnexo1, CaminhoHtmlPedido());
        const QStringList linhas = RegistroFixo::LerLinhasArquivo(CaminhoHtmlPedido());
        EXPECT_TRUE(linhas.contains(QStringLiteral("<h5>Pedido:321</h5>")));
        EXPECT_EQ(linhas.last(), QStringLiteral("</html>") + QString(21, QLatin1Char(' ')));
        d.click(QStringLiteral("cmdFinalizar"));
        EXPECT_FALSE(d.isOpen());
    });
}

} // namespace
