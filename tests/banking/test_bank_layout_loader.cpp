// The loader of the bank layout descriptions: inheritance (a field
// replacing the base's, a record dropped, one added), and a malformed
// description refused naming its file, record and field.
#include "banking/layouts/bank_layouts.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using RegistroFixo::Tipo;

// a base of two records of 10 positions, loaded once for the tests below
void CarregarBase()
{
    static const bool carregada = [] {
        LeiauteBancario::Carregar(QStringLiteral("teste/base.json"), R"({
          "descricao": "base", "comprimento": 10,
          "registros": [
            { "nome": "header", "campos": [
                { "nome": "tipo", "de": 1, "ate": 1, "tipo": "numerico", "fixo": "0" },
                { "nome": "banco", "de": 2, "ate": 4, "tipo": "numerico" },
                { "nome": "nome", "de": 5, "ate": 10, "cortar": true } ] },
            { "nome": "detalhe", "campos": [
                { "nome": "tipo", "de": 1, "ate": 1, "tipo": "numerico", "fixo": "1" },
                { "nome": "valor", "de": 2, "ate": 8, "tipo": "valor", "decimais": 2 },
                { "nome": "reservado", "de": 9, "ate": 10, "fixo": "zeros" } ] }
          ] })");
        return true;
    }();
    (void)carregada;
}

std::string FalhaAoCarregar(const char *texto)
{
    CarregarBase();
    try {
        LeiauteBancario::Carregar(QStringLiteral("teste/errado.json"), texto);
    } catch (const std::logic_error &e) {
        return e.what();
    }
    return "(loaded)";
}

TEST(BankLayoutLoader, DerivedFileReplacesOmitsAndAddsRecords)
{
    CarregarBase();
    LeiauteBancario::Carregar(QStringLiteral("teste/banco.json"), R"({
      "descricao": "banco", "base": "teste/base.json", "cnab_yaml": "cnab400/999/remessa",
      "registros": [
        { "nome": "header", "nota": "Manual do banco, revisão 3", "campos": [
            { "nome": "codigo", "de": 5, "ate": 6, "tipo": "numerico", "fixo": "12" },
            { "nome": "nome", "de": 7, "ate": 10 } ] },
        { "nome": "detalhe", "omitir": true },
        { "nome": "trailer", "campos": [
            { "nome": "tipo", "de": 1, "ate": 1, "fixo": "9" },
            { "nome": "data", "de": 2, "ate": 7, "tipo": "data" },
            { "nome": "resto", "de": 8, "ate": 10, "fixo": "" } ] }
      ] })");
    const QString arquivo = QStringLiteral("teste/banco.json");
    EXPECT_EQ(LeiauteBancario::Registros(arquivo), (QStringList{"header", "trailer"}));
    EXPECT_EQ(LeiauteBancario::Comprimento(arquivo), 10);
    EXPECT_EQ(LeiauteBancario::CnabYaml(arquivo), QStringLiteral("cnab400/999/remessa"));
    EXPECT_EQ(LeiauteBancario::Nota(arquivo, QStringLiteral("header")), QStringLiteral("Manual do banco, revisão 3"));

    const RegistroFixo::Registro &h = LeiauteBancario::Registro(arquivo, QStringLiteral("header"));
    ASSERT_EQ(h.campos().size(), 4u);
    EXPECT_STREQ(h.campos()[2].nome, "codigo");
    EXPECT_EQ(h.campos()[3].posicao, 7);
    EXPECT_EQ(h.campos()[3].largura, 4);
    // the base's field kept, the derived constant written when nothing is set
    RegistroFixo::Linha l = h.nova();
    l.set("banco", 7LL).set("nome", QStringLiteral("AB"));
    EXPECT_EQ(h.escrever(l), QStringLiteral("000712AB  "));
    // the base is as it was
    const RegistroFixo::Registro &d = LeiauteBancario::Registro(QStringLiteral("teste/base.json"), QStringLiteral("detalhe"));
    RegistroFixo::Linha ld = d.nova();
    ld.set("valor", Decimal::fromInvariantString(QStringLiteral("1.5")));
    EXPECT_EQ(d.escrever(ld), QStringLiteral("1000015000"));
    EXPECT_EQ(&d, &LeiauteBancario::Registro(QStringLiteral("teste/base.json"), QStringLiteral("detalhe")));
    const RegistroFixo::Registro &t = LeiauteBancario::Registro(arquivo, QStringLiteral("trailer"));
    EXPECT_EQ(t.campos()[1].tipo, Tipo::Data);
    EXPECT_EQ(LeiauteBancario::CampoForaDoFixo(t, QStringLiteral("9311226   ")), nullptr);
    ASSERT_NE(LeiauteBancario::CampoForaDoFixo(t, QStringLiteral("8311226   ")), nullptr);
    EXPECT_STREQ(LeiauteBancario::CampoForaDoFixo(t, QStringLiteral("8311226   "))->nome, "tipo");
    // one field of a line, a short line giving what it has
    EXPECT_EQ(LeiauteBancario::Trecho(t, "data", QStringLiteral("9311226   ")), QStringLiteral("311226"));
    EXPECT_EQ(LeiauteBancario::Trecho(t, "data", QStringLiteral("9311")), QStringLiteral("311"));
}

TEST(BankLayoutLoader, MalformedDescriptionsAreNamed)
{
    struct Caso {
        const char *texto;
        const char *esperado;
    };
    const Caso casos[] = {
        // a gap between two fields
        {R"({"comprimento": 10, "registros": [{"nome": "r", "campos": [
            {"nome": "a", "de": 1, "ate": 3}, {"nome": "b", "de": 5, "ate": 10}]}]})",
         "teste/errado.json, record r, field b: gap at positions 4 to 4 after field a"},
        // two fields over one position
        {R"({"comprimento": 10, "registros": [{"nome": "r", "campos": [
            {"nome": "a", "de": 1, "ate": 4}, {"nome": "b", "de": 4, "ate": 10}]}]})",
         "record r, field b: overlaps field a at positions 4 to 4"},
        // the fields end before the line
        {R"({"comprimento": 10, "registros": [{"nome": "r", "campos": [{"nome": "a", "de": 1, "ate": 9}]}]})",
         "record r, field a: the fields end at 9, the line at 10"},
        // a derived field covering part of a base field, the rest uncovered
        {R"({"base": "teste/base.json", "registros": [{"nome": "header", "campos": [
            {"nome": "x", "de": 2, "ate": 3, "tipo": "numerico"}]}]})",
         "record header, field banco: positions 2 to 4 of the base field are covered only in part"},
        // a key the format does not have
        {R"({"comprimento": 10, "registros": [{"nome": "r", "campos": [{"nome": "a", "de": 1, "ate": 10, "fxo": "1"}]}]})",
         "record r, field a: unknown key \"fxo\""},
        {R"({"comprimento": 10, "registros": [{"nome": "r", "campos": [{"nome": "a", "de": 1, "ate": 10, "tipo": "texto"}]}]})",
         "record r, field a: unknown kind \"texto\""},
        {R"({"comprimento": 10, "registros": [{"nome": "r", "campos": [{"nome": "a", "de": 1, "ate": 10, "tipo": "data"}]}]})",
         "record r, field a: a date of 10 positions (6 or 8)"},
        {R"({"comprimento": 10, "registros": [{"nome": "r", "campos": [
            {"nome": "a", "de": 1, "ate": 5}, {"nome": "a", "de": 6, "ate": 10}]}]})",
         "record r, field a: two fields of this name"},
        {R"({"base": "teste/nenhum.json", "registros": []})", "bank layout teste/nenhum.json: no such description"},
        {R"({"base": "teste/base.json", "registros": [{"nome": "outro", "omitir": true}]})",
         "record outro: \"omitir\" on a record the base does not have"},
        {R"({"comprimento": 10, "registros": [ )", "not a JSON object"},
        // keys of the file and of a record the format does not have
        {R"({"comprimento": 10, "registro": []})", "bank layout teste/errado.json: unknown key \"registro\""},
        {R"({"comprimento": 10, "registros": [{"nome": "r", "omitr": true, "campos": [{"nome": "a", "de": 1, "ate": 10}]}]})",
         "record r: unknown key \"omitr\""},
    };
    for (const Caso &c : casos)
        EXPECT_NE(FalhaAoCarregar(c.texto).find(c.esperado), std::string::npos)
            << FalhaAoCarregar(c.texto) << "\n expected: " << c.esperado;
}

TEST(BankLayoutLoader, UnknownFileRecordAndFieldAreNamed)
{
    CarregarBase();
    auto mensagem = [](auto &&f) -> std::string {
        try {
            f();
        } catch (const std::logic_error &e) {
            return e.what();
        }
        return "(no error)";
    };
    EXPECT_NE(mensagem([] { LeiauteBancario::Registro(QStringLiteral("cnab240/nenhum.json"), QStringLiteral("x")); })
                  .find("bank layout cnab240/nenhum.json: no such description"),
              std::string::npos);
    EXPECT_NE(mensagem([] { LeiauteBancario::Registro(QStringLiteral("teste/base.json"), QStringLiteral("trailer")); })
                  .find("teste/base.json, record trailer: no such record"),
              std::string::npos);
    const RegistroFixo::Registro &h = LeiauteBancario::Registro(QStringLiteral("teste/base.json"), QStringLiteral("header"));
    EXPECT_NE(mensagem([&] { h.nova().set("agencia", QStringLiteral("1")); }).find("record header has no field agencia"),
              std::string::npos);
    // a field without a value and without a constant is named on writing
    try {
        h.escrever(h.nova());
        ADD_FAILURE() << "written without the bank";
    } catch (const RegistroFixo::CampoInvalido &e) {
        EXPECT_EQ(e.motivo(), QStringLiteral("Registro header: o campo banco não foi preenchido"));
    }
}

} // namespace
