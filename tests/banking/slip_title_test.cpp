#include "slip_test_support.h"

#include "banking/slipkit/slip_bank.h"
#include "banking/slipkit/slip_error.h"
#include "banking/slipkit/slip_title.h"

#include <gtest/gtest.h>

namespace {

QString mensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErroBoleto &e) {
        return e.mensagem();
    }
    return QStringLiteral("(nenhuma falha)");
}

TEST(TgbBanco, CodeIsNormalisedAndCarriesItsDigit)
{
    const struct {
        const char *escrito;
        const char *guardado;
    } codigos[] = {{"1", "001"}, {"0", ""}, {"000", ""}, {"", ""}, {"1234", "234"}, {" 41 ", "041"}, {"a1", "0A1"}};
    for (const auto &c : codigos) {
        TgbBanco b;
        b.setCodigo(c.escrito);
        EXPECT_EQ(b.Codigo(), c.guardado) << c.escrito;
    }

    const struct {
        const char *codigo;
        const char *digito;
    } digitos[] = {{"001", "9"}, {"237", "2"}, {"341", "7"}, {"097", "3"},
                   {"003", "5"}, {"104", "0"}, {"756", "0"}, {"", ""}};
    for (const auto &c : digitos) {
        TgbBanco b;
        b.setCodigo(c.codigo);
        EXPECT_EQ(b.Digito(), c.digito) << c.codigo;
    }
    TgbBanco letras;
    letras.setCodigo("a1");
    EXPECT_THROW(letras.Digito(), ErroConversao);
}

TEST(TgbBanco, NamesOfTheBanksAndTheMissingOnes)
{
    const struct {
        const char *codigo;
        const char *nome;
    } nomes[] = {{"1", "BANCO DO BRASIL"},     {"3", "BANCO DA AMAZONIA"},    {"21", "BANESTES"},
                 {"33", "BANESPA"},            {"38", "BANESTADO"},           {"97", "CREDISIS"},
                 {"104", "Caixa Econ. Federal"}, {"151", "Nossa Caixa"},     {"237", "BRADESCO"},
                 {"244", "Banco Cidade"},      {"275", "Banco Real S.A."},    {"291", "BCN"},
                 {"320", "BICBANCO"},          {"341", "Banco Itaú S.A."},    {"347", "SUDAMERIS"},
                 {"353", "Banco Santander"},   {"389", "Banco Mercantil Brasil"}, {"394", "BMC"},
                 {"399", "HSBC"},              {"409", "UNIBANCO"},           {"422", "Banco Safra"},
                 {"479", "Bank Boston"},       {"745", "CITIBANK"},           {"756", "SICOOB"}};
    for (const auto &n : nomes) {
        TgbBanco b;
        b.setCodigo(n.codigo);
        EXPECT_EQ(b.Nome(), QString::fromUtf8(n.nome)) << n.codigo;
    }

    TgbBanco b;
    b.setCodigo("999");
    EXPECT_EQ(mensagemDe([&] { b.Nome(); }), "O banco 999 não está disponível");
    b.setCodigo("");
    EXPECT_EQ(mensagemDe([&] { b.Nome(); }), "O banco 000 não está disponível");
}

RegraBanco regraSemOperacoes() { return {}; }

TEST(RegistroBancos, MissingClassAndMissingOperationHaveTheirMessages)
{
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo("998");
    t.NossoNumero = "21";
    t.Carteira = "9";
    EXPECT_EQ(mensagemDe([&] { t.CalcularDigitoNossoNumero(); }), "Os boletos para o banco 998 não estão disponíveis");
    EXPECT_EQ(mensagemDe([&] { t.GerarCodigoBarra(); }), "Os boletos para o banco 998 não estão disponíveis");
    // no class: the slip boxes keep their presets (but the nosso-número
    // preset itself asks for the digit)
    EXPECT_THROW(t.TextosDoBanco(), ErroBoleto);

    RegistrarClasseBanco("TgbBanco998", &regraSemOperacoes);
    EXPECT_EQ(mensagemDe([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), "O nome do banco 998 não está disponível");
    EXPECT_EQ(mensagemDe([&] { t.CalcularDigitoNossoNumero(); }),
              "O cálculo do dígito do nosso número para o banco 998 não está disponível");
    EXPECT_EQ(mensagemDe([&] { t.GerarCodigoBarra(); }),
              "A geração de código de barras para títulos do banco 998 não está disponível");

    RegistrarClasseBanco("TgbBanco998", [] {
        RegraBanco r;
        r.CalcularDigitoNossoNumero = [](const TgbTitulo &) { return QStringLiteral("7"); };
        return r;
    });
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.CodigoCedente = "56789";
    const TextosBoleto textos = t.TextosDoBanco();
    EXPECT_EQ(textos.AgenciaCodigoCedente, "1234/56789");
    EXPECT_EQ(textos.NossoNumero, "21-7");
    EXPECT_EQ(textos.Carteira, "9");
    EXPECT_EQ(textos.EspecieDocumento, "");
    EXPECT_EQ(NomeClasseBanco("41"), "TgbBanco041");
}

TEST(TgbTitulo, NewTitleDefaultsAndEnumerationPositions)
{
    TgbTitulo t;
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_TRUE(t.DataVencimento.isNull());
    EXPECT_TRUE(t.ValorDocumento.isZero());

    EXPECT_EQ(int(edDuplicataMercantil), 9);
    EXPECT_EQ(int(edWarrant), 30);
    EXPECT_EQ(int(toRemessaOutrasOcorrencias), 13);
    EXPECT_EQ(int(toRetornoRegistroConfirmado), 14);
    EXPECT_EQ(int(toRetornoOutrasOcorrencias), 70);

    TgbEndereco e;
    e.setEstado("SPX");
    e.setCEP("01234-567890");
    EXPECT_EQ(e.Estado(), "SP");
    EXPECT_EQ(e.CEP(), "01234-5678");

    TgbCobranca c;
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.NumeroArquivo, 0);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

void preencherCompleto(TgbTitulo &t)
{
    preencher(t, {.banco = "237", .agencia = "1172", .conta = "0403005", .cedente = "12", .digitoCedente = "3",
                  .carteira = "06", .convenio = "CONV", .nossoNumero = "75896452", .seuNumero = "99",
                  .vencimento = QDate(2026, 6, 15), .valor = "10,5"});
    t.MotivoRejeicaoComando = "M";
    t.DescricaoMotivoRejeicaoComando = "D";
    t.LogoMarcaEmpresa = "logo.bmp";
    t.Instrucoes = QStringList{"linha 1", "linha 2"};
    t.Sacado.Nome = "Cliente";
    t.Sacado.Endereco.Rua = "Rua A";
    t.Sacado.ContaBancaria.Banco.setCodigo("1");
    t.DataProtesto = QDate(2026, 7, 1);
    t.ValorIOF = Decimal::fromString("0,0125");
    t.EmissaoBoleto = ebBancoEmite;
}

TEST(TgbTitulo, CopiarIsDeepAndKeepsAgreementAndLogo)
{
    TgbTitulo origem;
    preencherCompleto(origem);
    TgbTitulo copia;
    copia.Convenio = "MEU";
    copia.LogoMarcaEmpresa = "meu.bmp";
    copia.Copiar(origem);

    EXPECT_EQ(copia.Convenio, "MEU");
    EXPECT_EQ(copia.LogoMarcaEmpresa, "meu.bmp");
    EXPECT_EQ(copia.MotivoRejeicaoComando, "M");
    EXPECT_EQ(copia.DescricaoMotivoRejeicaoComando, "D");
    EXPECT_EQ(copia.Cedente.CodigoCedente, "12");
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), "237");
    EXPECT_EQ(copia.Sacado.ContaBancaria.Banco.Codigo(), "001");
    EXPECT_EQ(copia.DataProtesto, QDate(2026, 7, 1));
    EXPECT_EQ(copia.ValorIOF, Decimal::fromString("0,0125"));
    EXPECT_EQ(copia.EmissaoBoleto, ebBancoEmite);
    EXPECT_EQ(copia.GerarCodigoBarra().Codigo, origem.GerarCodigoBarra().Codigo);

    copia.Instrucoes.append("outra");
    copia.Cedente.Endereco.Rua = "mudou";
    copia.Sacado.Endereco.Rua = "mudou";
    copia.Cedente.ContaBancaria.Banco.setCodigo("341");
    EXPECT_EQ(origem.Instrucoes.size(), 2);
    EXPECT_EQ(origem.Sacado.Endereco.Rua, "Rua A");
    EXPECT_EQ(origem.Cedente.ContaBancaria.Banco.Codigo(), "237");
}

TEST(TgbTituloList, AddStoresAnOwnedCopy)
{
    TgbTitulo meu;
    preencherCompleto(meu);
    {
        TgbTituloList lista;
        EXPECT_EQ(lista.Add(meu), 0);
        EXPECT_EQ(lista.Add(meu), 1);
        meu.NossoNumero = "1";
        meu.Instrucoes.clear();
        EXPECT_EQ(lista.Items(0).NossoNumero, "75896452");
        EXPECT_EQ(lista.Items(0).Instrucoes.size(), 2);
        // the entry is made by Copiar: the agreement stays the new title's own
        EXPECT_EQ(lista.Items(0).Convenio, "");
        lista.Delete(0);
        EXPECT_EQ(lista.Count(), 1);
    }
    // the caller's title outlives the list
    EXPECT_EQ(meu.NossoNumero, "1");
}

} // namespace
