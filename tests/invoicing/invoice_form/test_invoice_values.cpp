// The access key an invoice must carry after a save, and the values worked
// out while a product line is typed.
#include "invoicing/access_key.h"
#include "invoicing/invoice_records_lines.h"

#include "core/utils/identifiers.h"
#include "core/utils/nfe_key.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

constexpr int kCodigo = 31415926; // the numeric code the tests draw

DadosChaveNota nota()
{
    DadosChaveNota d;
    d.ufEmitente = QStringLiteral("PR");
    d.cnpjEmitente = QStringLiteral("11.222.333/0001-81");
    d.modelo = kModeloNFe;
    d.emissao = QDate(2026, 12, 5);
    d.serie = QStringLiteral("1    ");
    d.nf = 41;
    return d;
}

QString chave(const DadosChaveNota &d, int codigo = kCodigo)
{
    return GerarChaveNFe(41, d.cnpjEmitente, 55, d.emissao, d.serie.trimmed().toInt(), int(d.nf), 1, codigo).mid(3);
}

int sorteio(qint64) { return kCodigo; }

} // namespace

TEST(InvoiceAccessKey, MadeForTheNFeModelWithItsFieldsInPlace)
{
    const QString k = ChaveAcessoDaNota(QString(), std::nullopt, nota(), sorteio);
    // UF 41, 2612, the CNPJ, model 55, series 001, number 000000041, type 1, the code, the digit
    EXPECT_EQ(k.left(43), QStringLiteral("4126121122233300018155001000000041131415926"));
    EXPECT_EQ(k.size(), 44);
    EXPECT_EQ(k.right(1).toInt(), DigitoChaveNFe(k.left(43)));
}

TEST(InvoiceAccessKey, RecomputedWhileNotKnownToTheAuthorityNeverAfter)
{
    const QString gravada = chave(nota());
    struct Caso {
        const char *nome;
        std::optional<int> status;
        std::function<void(DadosChaveNota &)> muda;
        // the expected key: empty text, the stored one, or the one of the changed fields
        enum { Vazia, Gravada, Nova } espera;
    } casos[] = {
        {"nothing changed", std::nullopt, [](DadosChaveNota &) {}, Caso::Gravada},
        {"number changed", std::nullopt, [](DadosChaveNota &d) { d.nf = 42; }, Caso::Nova},
        {"series changed", std::nullopt, [](DadosChaveNota &d) { d.serie = QStringLiteral("2"); }, Caso::Nova},
        {"issued in another month", std::nullopt, [](DadosChaveNota &d) { d.emissao = QDate(2027, 1, 2); },
         Caso::Nova},
        {"same month, another day", std::nullopt, [](DadosChaveNota &d) { d.emissao = QDate(2026, 12, 30); },
         Caso::Gravada},
        {"issuer's CNPJ changed", std::nullopt,
         [](DadosChaveNota &d) { d.cnpjEmitente = QStringLiteral("11.444.777/0001-61"); }, Caso::Nova},
        {"issuer's state changed", std::nullopt, [](DadosChaveNota &d) { d.ufEmitente = QStringLiteral("SP"); },
         Caso::Nova},
        {"model no longer the NF-e", std::nullopt, [](DadosChaveNota &d) { d.modelo = 1; }, Caso::Vazia},
        {"fiscal number taken back to 0", std::nullopt, [](DadosChaveNota &d) { d.nf = 0; }, Caso::Vazia},
        {"rejected (539), number changed", 539, [](DadosChaveNota &d) { d.nf = 42; }, Caso::Nova},
        {"never sent (0), number changed", 0, [](DadosChaveNota &d) { d.nf = 42; }, Caso::Nova},
        {"authorised, number changed", 100, [](DadosChaveNota &d) { d.nf = 42; }, Caso::Gravada},
        {"cancelled, series changed", 101, [](DadosChaveNota &d) { d.serie = QStringLiteral("2"); }, Caso::Gravada},
        {"voided, model changed", 102, [](DadosChaveNota &d) { d.modelo = 1; }, Caso::Gravada},
        {"in processing, date changed", 105, [](DadosChaveNota &d) { d.emissao = QDate(2027, 1, 2); },
         Caso::Gravada},
        {"denied, number changed", 302, [](DadosChaveNota &d) { d.nf = 42; }, Caso::Gravada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DadosChaveNota d = nota();
        c.muda(d);
        // the stored key's code goes on: nothing is drawn
        const QString k = ChaveAcessoDaNota(gravada, c.status, d, [](qint64) -> int {
            ADD_FAILURE() << "a new code was drawn";
            return kCodigo;
        });
        if (c.espera == Caso::Vazia)
            EXPECT_TRUE(k.isEmpty());
        else if (c.espera == Caso::Gravada)
            EXPECT_EQ(k, gravada);
        else
            EXPECT_EQ(k, GerarChaveNFe(CodigoUF(d.ufEmitente).toInt(), d.cnpjEmitente, 55, d.emissao,
                                       d.serie.trimmed().toInt(), int(d.nf), 1, kCodigo)
                             .mid(3));
    }
}

TEST(InvoiceAccessKey, ANewCodeWhenTheStoredOneCannotStandWithTheNewNumber)
{
    DadosChaveNota d = nota();
    const QString gravada = chave(d, 12121212);
    d.nf = 12121212; // a code equal to the document number is refused by the authority
    const QString k = ChaveAcessoDaNota(gravada, std::nullopt, d, [](qint64) { return 27182818; });
    EXPECT_EQ(k.mid(35, 8), QStringLiteral("27182818"));
    // a stored text that is no key at all is replaced
    d = nota();
    EXPECT_EQ(ChaveAcessoDaNota(QStringLiteral("123"), std::nullopt, d, sorteio), chave(d));
}

TEST(InvoiceAccessKey, ASeriesThatIsNoWholeNumberIsToldAndMakesNoKey)
{
    DadosChaveNota d = nota();
    d.serie = QStringLiteral("A1");
    try {
        ChaveAcessoDaNota(QString(), std::nullopt, d, sorteio);
        FAIL() << "no error";
    } catch (const ErroChaveNFe &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"A1\""))) << e.what();
    }
    // another model needs no series
    d.modelo = 1;
    EXPECT_TRUE(ChaveAcessoDaNota(QString(), std::nullopt, d, sorteio).isEmpty());
}

TEST(InvoiceLineValues, DiscountAndPercentBothWays)
{
    struct Caso {
        const char *valor, *percentual, *desconto;
    } casos[] = {
        {"10", "10", "1"},
        {"12.34", "5", "0.617"},
        {"3", "33.333333", "1"},      // 0.99999999 to four places
        {"19.99", "0", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        const Decimal valor = Decimal::fromInvariantString(QString::fromLatin1(c.valor));
        const Decimal percentual = Decimal::fromInvariantString(QString::fromLatin1(c.percentual));
        EXPECT_EQ(DescontoDoPercentualLinha(valor, percentual), Decimal::fromInvariantString(QString::fromLatin1(c.desconto)));
    }
    const Decimal sete(7);
    EXPECT_EQ(PercentualDoDescontoLinha(Decimal(10), Decimal(1), sete), Decimal(10));
    EXPECT_EQ(PercentualDoDescontoLinha(Decimal(3), Decimal(1), sete), Decimal::fromInvariantString(QStringLiteral("33.333333")));
    EXPECT_EQ(PercentualDoDescontoLinha(Decimal(10), Decimal(), sete), Decimal());
    // no price: the percentage stays as it was
    EXPECT_EQ(PercentualDoDescontoLinha(Decimal(), Decimal(1), sete), sete);
}

TEST(InvoiceLineValues, OnlyTheTaxesWithARateTakeTheLineTotalAsBase)
{
    const Decimal total = Decimal::fromInvariantString(QStringLiteral("25.65"));
    BasesLinhaNota l;
    l.aliquotaIcms = Decimal(18);
    l.aliquotaCofins = Decimal::fromInvariantString(QStringLiteral("7.6"));
    l.iva = Decimal(40);
    l.bcPis = Decimal(5); // a rate of 0 keeps the base it has
    l.bcIpi = Decimal(9);
    BasesDoTotalLinha(l, total);
    EXPECT_EQ(l.bcIcms, total);
    EXPECT_EQ(l.bcCofins, total);
    EXPECT_EQ(l.bcSt, total);
    EXPECT_EQ(l.bcPis, Decimal(5));
    EXPECT_EQ(l.bcIpi, Decimal(9));
}

TEST(InvoiceLineValues, AChangedLineCarriesTheIpiOfItsNewBaseAndRate)
{
    // a line stored with a base of 30 and an IPI of 3 (3 x 10.00 at 10 %),
    // then its quantity, price or discount changed
    struct Caso {
        const char *qtd, *valor, *desconto, *aliquota, *base, *ipi;
    } casos[] = {
        {"5", "10", "0", "10", "50", "5"},             // quantity changed
        {"3", "12.5", "0", "10", "37.5", "3.75"},      // price changed
        {"2", "9.99", "0.5", "10", "18.98", "1.9"},    // both, with a discount: 1.898 to cents
        {"7", "3.33", "0", "15", "23.31", "3.5"},      // 3.4965 to cents
        {"5", "10", "0", "0", "30", "0"},              // no IPI rate: the base stays, no amount
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        const auto d = [](const char *t) { return Decimal::fromInvariantString(QString::fromLatin1(t)); };
        BasesLinhaNota l;
        l.aliquotaIcms = Decimal(18);
        l.aliquotaIpi = d(c.aliquota);
        l.bcIcms = l.bcIpi = Decimal(30);
        l.ipi = Decimal(3);
        BasesDoTotalLinha(l, TotalCalculadoLinha(d(c.qtd), d(c.valor), d(c.desconto)));
        EXPECT_EQ(l.bcIpi, d(c.base));
        EXPECT_EQ(l.ipi, d(c.ipi));
    }
}
