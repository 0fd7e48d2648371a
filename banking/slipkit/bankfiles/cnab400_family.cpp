#include "banking/slipkit/bankfiles/cnab400_family.h"

#include "banking/slipkit/bankfiles/return_texts.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/bankfiles/kit_records.h"
#include "banking/slipkit/slip_codes.h"
#include "banking/slipkit/slip_error.h"
#include "core/utils/fixed_record.h"

#include <map>
#include <vector>

using namespace arquivos_kit;
using namespace registros_kit;
using RegistroFixo::Campo;
using RegistroFixo::Linha;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

namespace familia400 {
namespace {

// ---------------------------------------------------------------- members

struct Membro {
    int banco;
    const char *codigo;
    const char *nomeCabecalho; // written in the header
    const char *nomeMensagem;  // in the messages
};

constexpr Membro kMembros[] = {
    {745, "745", "CITIBANK", "CITIBANK"},     {33, "033", "BANESPA", "BANESPA"},
    {291, "291", "BCN", "BCN"},               {320, "320", "BIC BANCO", "BICBANCO"},
    {353, "353", "SANTANDER", "Banco Santander"}, {394, "394", "BMC", "BMC"},
    {409, "409", "UNIBANCO", "UNIBANCO"},     {422, "422", "BANCO SAFRA", "Banco Safra"},
};

const Membro &membro(int banco)
{
    for (const Membro &m : kMembros)
        if (m.banco == banco)
            return m;
    throw ErroBoleto(QStringLiteral("O banco %1 não usa o arquivo CNAB 400 do kit").arg(banco));
}

QString codigoDe(const Membro &m) { return QString::fromLatin1(m.codigo); }
QString nomeDe(const Membro &m) { return QString::fromUtf8(m.nomeMensagem); }

// ------------------------------------------------------------- the codes

// the command code of the title's TipoOcorrencia; "00" when the bank has none
QString codigoComando(int banco, TTipoOcorrencia t)
{
    struct Linha {
        TTipoOcorrencia comando;
        // 745/422, 033/291, 320, 353, 394, 409
        const char *codigos[6];
    };
    static constexpr Linha tabela[] = {
        {toRemessaRegistrar, {"01", "01", "01", "01", "01", "01"}},
        {toRemessaBaixar, {nullptr, "02", "02", "02", "02", "02"}},
        {toRemessaConcederAbatimento, {"04", "04", "04", "04", "04", "04"}},
        {toRemessaCancelarAbatimento, {nullptr, "05", "05", "05", "05", nullptr}},
        {toRemessaConcederDesconto, {nullptr, nullptr, nullptr, nullptr, "18", nullptr}},
        {toRemessaCancelarDesconto, {nullptr, nullptr, nullptr, nullptr, "19", nullptr}},
        {toRemessaAlterarVencimento, {nullptr, "06", "06", "06", "06", "06"}},
        {toRemessaProtestar, {"09", "09", "09", "09", "09", "09"}},
        {toRemessaCancelarInstrucaoProtesto, {nullptr, nullptr, nullptr, nullptr, "10", nullptr}},
        {toRemessaDispensarJuros, {nullptr, nullptr, "11", nullptr, nullptr, nullptr}},
        {toRemessaAlterarNumeroControle, {nullptr, nullptr, nullptr, "07", nullptr, nullptr}},
    };
    int coluna = 0;
    switch (banco) {
    case 745:
    case 422:
        coluna = 0;
        break;
    case 33:
    case 291:
        coluna = 1;
        break;
    case 320:
        coluna = 2;
        break;
    case 353:
        coluna = 3;
        break;
    case 394:
        coluna = 4;
        break;
    default:
        coluna = 5;
        break;
    }
    for (const Linha &l : tabela)
        if (l.comando == t)
            return l.codigos[coluna] ? QString::fromLatin1(l.codigos[coluna]) : QStringLiteral("00");
    return QStringLiteral("00");
}

// the species code of the title; "00" when the bank has none
QString codigoEspecie(int banco, TEspecieDocumento e)
{
    struct Linha {
        TEspecieDocumento especie;
        // 745/033/291/394/422, 320/409, 353
        const char *codigos[3];
    };
    static constexpr Linha tabela[] = {
        {edApoliceSeguro, {nullptr, nullptr, "03"}},   {edDuplicataMercantil, {"01", "01", "01"}},
        {edDuplicataServico, {nullptr, "11", "06"}},   {edLetraCambio, {nullptr, "10", nullptr}},
        {edNotaPromissoria, {nullptr, "02", "02"}},    {edOutros, {"07", "99", nullptr}},
        {edRecibo, {nullptr, "05", "05"}},
    };
    const int coluna = banco == 320 || banco == 409 ? 1 : banco == 353 ? 2 : 0;
    for (const Linha &l : tabela)
        if (l.especie == e)
            return l.codigos[coluna] ? QString::fromLatin1(l.codigos[coluna]) : QStringLiteral("00");
    return QStringLiteral("00");
}

// -------------------------------------------------------- record tables

// The title's block that every member writes at 108-351, with the members'
// own fields where they differ.
void blocoComum(std::vector<F> &f, int banco)
{
    f.push_back(campo("CARTEIRA", 108, 108));
    f.push_back(campo("COMANDO", 109, 110));
    f.push_back(campo("NUMERO_DOCUMENTO", 111, 120));
    f.push_back(data("VENCIMENTO", 121, 126));
    f.push_back(valor("VALOR", 127, 139));
    f.push_back(campo("BANCO_COBRADOR", 140, 142));
    if (banco == 422) {
        f.push_back(campo("AGENCIA_COBRADORA", 143, 146));
        f.push_back(campo("DIGITO_AGENCIA_COBRADORA", 147, 147));
    } else {
        f.push_back(zero("AGENCIA_COBRADORA", 143, 147));
    }
    f.push_back(campo("ESPECIE", 148, 149));
    f.push_back(campo("ACEITE", 150, 150));
    f.push_back(data("EMISSAO", 151, 156));
    f.push_back(constante("INSTRUCAO_1", 157, 158, banco == 409 ? "01" : "00"));
    f.push_back(zero("INSTRUCAO_2", 159, 160));
    f.push_back(valor("MORA", 161, 173));
    if (banco == 422)
        f.push_back(campo("DATA_DESCONTO", 174, 179)); // blanks for no date
    else
        f.push_back(data("DATA_DESCONTO", 174, 179));
    f.push_back(valor("DESCONTO", 180, 192));
    f.push_back(valor("IOF", 193, 205));
    f.push_back(valor("ABATIMENTO", 206, 218));
    f.push_back(campo("TIPO_SACADO", 219, 220));
    f.push_back(campo("INSCRICAO_SACADO", 221, 234));
    if (banco == 409) {
        f.push_back(campo("NOME_SACADO", 235, 264));
        f.push_back(zero("ZEROS_NOME", 265, 274));
    } else {
        f.push_back(campo("NOME_SACADO", 235, 274));
    }
    f.push_back(campo("ENDERECO", 275, 314));
    if (banco == 422) {
        f.push_back(campo("BAIRRO", 315, 324));
        f.push_back(branco("BRANCOS_BAIRRO", 325, 326));
    } else {
        f.push_back(campo("BAIRRO", 315, 326));
    }
    f.push_back(campo("CEP", 327, 334));
    f.push_back(campo("CIDADE", 335, 349));
    f.push_back(campo("UF", 350, 351));
}

const Registro &cabecalho(int banco)
{
    static std::map<int, Registro> feitos;
    if (auto it = feitos.find(banco); it != feitos.end())
        return it->second;
    std::vector<F> f = {constante("REMESSA", 1, 11, "01REMESSA01")};
    switch (banco) {
    case 745:
        f.insert(f.end(), {campo("SERVICO", 12, 19), branco("BRANCOS_1", 20, 26), campo("CODIGO_CEDENTE", 27, 46)});
        break;
    case 33:
        f.insert(f.end(), {campo("SERVICO", 12, 26), constante("ZERO", 27, 37, "0"), branco("BRANCOS_1", 38, 46)});
        break;
    case 291:
        f.insert(f.end(), {campo("SERVICO", 12, 26), branco("BRANCOS_1", 27, 36), campo("AGENCIA", 37, 38),
                           campo("DIGITO_AGENCIA", 39, 39), campo("CONTA", 40, 45), campo("DIGITO_CONTA", 46, 46)});
        break;
    case 320:
        f.insert(f.end(), {campo("SERVICO", 12, 26), campo("CODIGO_CEDENTE", 27, 36), branco("BRANCOS_1", 37, 46)});
        break;
    case 353:
        f.insert(f.end(), {campo("SERVICO", 12, 26), campo("AGENCIA", 27, 29), campo("DIGITO_AGENCIA", 30, 30),
                           campo("CONTA", 31, 37), campo("DIGITO_CONTA", 38, 38), campo("CODIGO_CEDENTE", 39, 46)});
        break;
    case 394:
        f.insert(f.end(), {campo("SERVICO", 12, 26), campo("CODIGO_CEDENTE", 27, 46)});
        break;
    case 409:
        f.insert(f.end(), {campo("SERVICO", 12, 19), branco("BRANCOS_1", 20, 26), campo("AGENCIA", 27, 29),
                           campo("DIGITO_AGENCIA", 30, 30), campo("CONTA", 31, 36), campo("DIGITO_CONTA", 37, 37),
                           zero("ZEROS_1", 38, 46)});
        break;
    case 422:
        f.insert(f.end(), {campo("SERVICO", 12, 19), branco("BRANCOS_1", 20, 26), campo("CODIGO_CEDENTE", 27, 40),
                           branco("BRANCOS_2", 41, 46)});
        break;
    }
    f.insert(f.end(), {campo("NOME_CEDENTE", 47, 76), campo("BANCO", 77, 79)});
    if (banco == 409)
        f.insert(f.end(), {campo("NOME_BANCO", 80, 87), branco("BRANCOS_3", 88, 94)});
    else if (banco == 422)
        f.insert(f.end(), {campo("NOME_BANCO", 80, 90), branco("BRANCOS_3", 91, 94)});
    else
        f.push_back(campo("NOME_BANCO", 80, 94));
    f.push_back(data("DATA", 95, 100));
    switch (banco) {
    case 353:
        f.insert(f.end(), {zero("ZEROS_2", 101, 116), branco("BRANCOS_4", 117, 391), campo("NUMERO_ARQUIVO", 392, 394)});
        break;
    case 422:
        f.insert(f.end(), {branco("BRANCOS_4", 101, 391), campo("NUMERO_ARQUIVO", 392, 394)});
        break;
    default:
        f.insert(f.end(), {constante("DENSIDADE", 101, 105, "01600"), constante("SIGLA", 106, 108, "BPI")});
        if (banco == 291)
            f.insert(f.end(), {branco("BRANCOS_4", 109, 388), campo("NUMERO_ARQUIVO", 389, 394)});
        else if (banco == 320)
            f.insert(f.end(), {zero("ZEROS_2", 109, 115), branco("BRANCOS_4", 116, 394)});
        else if (banco == 394)
            f.insert(f.end(), {campo("NUMERO_ARQUIVO", 109, 114), branco("BRANCOS_4", 115, 394)});
        else if (banco == 409)
            f.push_back(zero("ZEROS_2", 109, 394));
        else
            f.push_back(branco("BRANCOS_4", 109, 394));
        break;
    }
    f.push_back(constante("SEQUENCIA", 395, 400, "000001"));
    return feitos.emplace(banco, registro("cabeçalho", f)).first->second;
}

const Registro &detalhe(int banco)
{
    static std::map<int, Registro> feitos;
    if (auto it = feitos.find(banco); it != feitos.end())
        return it->second;
    std::vector<F> f = {constante("TIPO", 1, 1, "1"), campo("TIPO_CEDENTE", 2, 3), campo("INSCRICAO_CEDENTE", 4, 17)};
    switch (banco) {
    case 745:
        f.insert(f.end(), {campo("CODIGO_CEDENTE", 18, 37), campo("SEU_NUMERO", 38, 62), zero("ZEROS_1", 63, 64),
                           campo("NOSSO_NUMERO", 65, 76), zero("ZEROS_2", 77, 107)});
        break;
    case 33:
        // the bank's record: the CNPJ in 14 positions and no second run of
        // blanks, so that the title's block starts at 108 as in the others
        f.insert(f.end(), {zero("ZEROS_1", 18, 27), campo("AGENCIA", 28, 29), campo("DIGITO_AGENCIA", 30, 30),
                           campo("CONTA", 31, 36), campo("DIGITO_CONTA", 37, 37), campo("SEU_NUMERO", 38, 62),
                           branco("BRANCOS_1", 63, 74), campo("NOSSO_NUMERO", 75, 82), branco("BRANCOS_2", 83, 107)});
        break;
    case 291:
        f.insert(f.end(), {branco("BRANCOS_1", 18, 27), campo("AGENCIA", 28, 29), campo("DIGITO_AGENCIA", 30, 30),
                           campo("CONTA", 31, 36), campo("DIGITO_CONTA", 37, 37), campo("SEU_NUMERO", 38, 62),
                           branco("BRANCOS_2", 63, 74), campo("NOSSO_NUMERO", 75, 82), branco("BRANCOS_3", 83, 107)});
        break;
    case 320:
        f.insert(f.end(), {campo("CODIGO_CEDENTE", 18, 27), branco("BRANCOS_1", 28, 37), campo("SEU_NUMERO", 38, 62),
                           campo("NOSSO_NUMERO", 63, 70), branco("BRANCOS_2", 71, 107)});
        break;
    case 353:
        // the bank's record: the collection account (the beneficiary code)
        // at 30-37 after the movement account
        f.insert(f.end(), {campo("AGENCIA", 18, 20), campo("DIGITO_AGENCIA", 21, 21), campo("CONTA", 22, 28),
                           campo("DIGITO_CONTA", 29, 29), campo("CODIGO_CEDENTE", 30, 37), campo("SEU_NUMERO", 38, 62),
                           campo("NOSSO_NUMERO", 63, 70), zero("DATA_DESCONTO_2", 71, 76), branco("BRANCO_1", 77, 77),
                           zero("MULTA", 78, 78), zero("PERCENTUAL_MULTA", 79, 82), zero("MOEDA", 83, 84),
                           zero("VALOR_MOEDA", 85, 97), branco("BRANCOS_1", 98, 101), zero("DATA_MULTA", 102, 107)});
        break;
    case 394:
        f.insert(f.end(), {campo("CODIGO_CEDENTE", 18, 37), campo("SEU_NUMERO", 38, 62), campo("NOSSO_NUMERO", 63, 76),
                           branco("BRANCOS_1", 77, 107)});
        break;
    case 409:
        f.insert(f.end(), {campo("AGENCIA", 18, 20), campo("DIGITO_AGENCIA", 21, 21), campo("CONTA", 22, 27),
                           campo("DIGITO_CONTA", 28, 28), zero("ZEROS_1", 29, 37), campo("SEU_NUMERO", 38, 62),
                           campo("NOSSO_NUMERO", 63, 73), campo("INSTRUCOES", 74, 103),
                           constante("MOEDA", 104, 107, "R$14")});
        break;
    case 422:
        f.insert(f.end(), {campo("CODIGO_CEDENTE", 18, 31), branco("BRANCOS_1", 32, 37), campo("SEU_NUMERO", 38, 62),
                           campo("NOSSO_NUMERO", 63, 71), branco("BRANCOS_2", 72, 101), zero("ZERO_1", 102, 102),
                           zero("ZEROS_2", 103, 104), branco("BRANCO_3", 105, 105), zero("ZEROS_4", 106, 107)});
        break;
    }
    blocoComum(f, banco);
    switch (banco) {
    case 745:
    case 320:
        f.insert(f.end(), {branco("BRANCOS_FIM", 352, 391), zero("ZEROS_FIM", 392, 393), constante("MOEDA_FIM", 394, 394, "9")});
        break;
    case 33:
    case 291:
        f.push_back(branco("BRANCOS_FIM", 352, 394));
        break;
    case 353:
        f.insert(f.end(), {branco("BRANCOS_FIM", 352, 391), zero("DIAS_PROTESTO", 392, 393), branco("BRANCO_FIM", 394, 394)});
        break;
    case 394:
        f.insert(f.end(), {branco("BRANCOS_FIM", 352, 393), constante("MOEDA_FIM", 394, 394, "9")});
        break;
    case 409:
        f.insert(f.end(), {branco("BRANCOS_FIM", 352, 381), zero("ZEROS_FIM", 382, 393), zero("MOEDA_FIM", 394, 394)});
        break;
    case 422:
        f.insert(f.end(), {branco("BRANCOS_FIM", 352, 388), campo("BANCO_FIM", 389, 391), campo("NUMERO_ARQUIVO", 392, 394)});
        break;
    }
    f.push_back(campo("SEQUENCIA", 395, 400));
    return feitos.emplace(banco, registro("detalhe", f)).first->second;
}

const Registro &trailer(int banco)
{
    static std::map<int, Registro> feitos;
    if (auto it = feitos.find(banco); it != feitos.end())
        return it->second;
    std::vector<F> f;
    switch (banco) {
    case 394:
        f = {constante("TIPO", 1, 2, "91"), campo("QUANTIDADE", 3, 10), valor("TOTAL", 11, 23, 0),
             branco("BRANCOS", 24, 391), campo("NUMERO_ARQUIVO", 392, 394)};
        break;
    case 409:
        f = {constante("TIPO", 1, 1, "9"), zero("ZEROS", 2, 391), campo("NUMERO_ARQUIVO", 392, 394)};
        break;
    case 422:
        f = {constante("TIPO", 1, 1, "9"), branco("BRANCOS", 2, 368), campo("QUANTIDADE", 369, 376),
             valor("TOTAL", 377, 391, 0), campo("NUMERO_ARQUIVO", 392, 394)};
        break;
    case 353:
        // the bank's record: 6 positions of count and 13 of total in cents
        f = {constante("TIPO", 1, 1, "9"), campo("QUANTIDADE", 2, 7), valor("TOTAL", 8, 20), zero("ZEROS", 21, 394)};
        break;
    default:
        f = {constante("TIPO", 1, 1, "9"), branco("BRANCOS", 2, 394)};
        break;
    }
    f.push_back(campo("SEQUENCIA", 395, 400));
    return feitos.emplace(banco, registro("trailer", f)).first->second;
}

// --------------------------------------------------------------- writing

QString linhaCabecalho(int banco, const Membro &m, const TgbCobranca &cob, const TgbTitulo &t)
{
    const Registro &r = cabecalho(banco);
    Linha l = r.nova();
    const TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    texto(l, "SERVICO", QStringLiteral("COBRANCA"));
    seTem(l, "CODIGO_CEDENTE", [&] {
        if (banco == 320)
            direita(l, "CODIGO_CEDENTE", t.Cedente.CodigoCedente);
        else
            texto(l, "CODIGO_CEDENTE", t.Cedente.CodigoCedente);
    });
    seTem(l, "AGENCIA", [&] { numero(l, "AGENCIA", conta.CodigoAgencia); });
    seTem(l, "DIGITO_AGENCIA", [&] { numero(l, "DIGITO_AGENCIA", conta.DigitoAgencia); });
    seTem(l, "CONTA", [&] { numero(l, "CONTA", conta.NumeroConta); });
    seTem(l, "DIGITO_CONTA", [&] { texto(l, "DIGITO_CONTA", conta.DigitoConta); });
    texto(l, "NOME_CEDENTE", t.Cedente.Nome);
    numero(l, "BANCO", conta.Banco.Codigo());
    texto(l, "NOME_BANCO", QString::fromUtf8(m.nomeCabecalho));
    l.set("DATA", t.DataProcessamento);
    seTem(l, "NUMERO_ARQUIVO", [&] { numero(l, "NUMERO_ARQUIVO", cob.NumeroArquivo); });
    return r.escrever(l);
}

QString linhaDetalhe(int banco, const TgbCobranca &cob, const TgbTitulo &t, int sequencia)
{
    const Registro &r = detalhe(banco);
    Linha l = r.nova();
    const TgbContaBancaria &conta = t.Cedente.ContaBancaria;
    l.set("TIPO_CEDENTE", CodigoInscricao400(t.Cedente.TipoInscricao));
    numero(l, "INSCRICAO_CEDENTE", t.Cedente.NumeroCPFCGC);
    seTem(l, "CODIGO_CEDENTE", [&] {
        if (banco == 320)
            direita(l, "CODIGO_CEDENTE", t.Cedente.CodigoCedente);
        else if (banco == 353)
            numero(l, "CODIGO_CEDENTE", t.Cedente.CodigoCedente);
        else
            texto(l, "CODIGO_CEDENTE", t.Cedente.CodigoCedente);
    });
    seTem(l, "AGENCIA", [&] { numero(l, "AGENCIA", conta.CodigoAgencia); });
    seTem(l, "DIGITO_AGENCIA", [&] { numero(l, "DIGITO_AGENCIA", conta.DigitoAgencia); });
    seTem(l, "CONTA", [&] {
        if (banco == 409)
            texto0(l, "CONTA", conta.NumeroConta);
        else
            numero(l, "CONTA", conta.NumeroConta);
    });
    seTem(l, "DIGITO_CONTA", [&] { texto(l, "DIGITO_CONTA", conta.DigitoConta); });
    texto(l, "SEU_NUMERO", t.SeuNumero);
    if (banco == 33 || banco == 291 || banco == 422)
        texto(l, "NOSSO_NUMERO", t.NossoNumero);
    else
        texto0(l, "NOSSO_NUMERO", t.NossoNumero);
    seTem(l, "INSTRUCOES", [&] { direita(l, "INSTRUCOES", instrucoes(t)); });

    texto(l, "CARTEIRA", t.Carteira);
    numero(l, "COMANDO", codigoComando(banco, t.TipoOcorrencia));
    texto(l, "NUMERO_DOCUMENTO", t.NumeroDocumento);
    l.set("VENCIMENTO", t.DataVencimento);
    l.set("VALOR", t.ValorDocumento);
    numero(l, "BANCO_COBRADOR", conta.Banco.Codigo());
    if (banco == 422) {
        texto(l, "AGENCIA_COBRADORA", conta.CodigoAgencia);
        direita(l, "DIGITO_AGENCIA_COBRADORA", conta.DigitoAgencia);
        l.set("DATA_DESCONTO", t.DataDesconto.isValid() ? RegistroFixo::TextoData(t.DataDesconto, 6) : QString());
    } else {
        l.set("DATA_DESCONTO", t.DataDesconto);
    }
    numero(l, "ESPECIE", codigoEspecie(banco, t.EspecieDocumento));
    texto(l, "ACEITE", CodigoAceite(t.AceiteDocumento));
    l.set("EMISSAO", t.DataDocumento);
    l.set("MORA", t.ValorMoraJuros);
    EscreverSacado(l, t);
    seTem(l, "BANCO_FIM", [&] { numero(l, "BANCO_FIM", conta.Banco.Codigo()); });
    seTem(l, "NUMERO_ARQUIVO", [&] { numero(l, "NUMERO_ARQUIVO", cob.NumeroArquivo); });
    numero(l, "SEQUENCIA", sequencia);
    return r.escrever(l);
}

QString linhaTrailer(int banco, const TgbCobranca &cob, int titulos, const Decimal &total)
{
    const Registro &r = trailer(banco);
    Linha l = r.nova();
    seTem(l, "QUANTIDADE", [&] { numero(l, "QUANTIDADE", titulos); });
    if (tem(l, "TOTAL"))
        l.set("TOTAL", total);
    seTem(l, "NUMERO_ARQUIVO", [&] { numero(l, "NUMERO_ARQUIVO", cob.NumeroArquivo); });
    numero(l, "SEQUENCIA", titulos + 2);
    return r.escrever(l);
}

// ---------------------------------------------------------------- reading

struct Leitura {
    int banco;
    int numeroArquivo[2]; // header positions; {0, 0}: not read
    int nossoNumero[2];
    int agencia[2];
    int conta[2];   // {0, 0}: not read
    int digitoConta; // 0: not read
    bool iof;
    bool outrosCreditos;
    int despesa[2];
    enum Rejeicao { Nenhuma, Decodificada, Bruta } rejeicao;
    int motivo[2];
};

constexpr Leitura kLeituras[] = {
    {745, {0, 0}, {65, 76}, {169, 173}, {0, 0}, 0, true, false, {176, 188}, Leitura::Decodificada, {302, 321}},
    {291, {389, 394}, {139, 146}, {169, 172}, {0, 0}, 173, true, true, {202, 214}, Leitura::Decodificada, {299, 308}},
    {320, {109, 115}, {63, 70}, {169, 172}, {0, 0}, 173, true, true, {176, 188}, Leitura::Decodificada, {135, 136}},
    {353, {392, 394}, {63, 70}, {169, 172}, {0, 0}, 173, true, true, {176, 188}, Leitura::Nenhuma, {0, 0}},
    {394, {109, 114}, {63, 76}, {169, 172}, {0, 0}, 173, true, true, {176, 188}, Leitura::Bruta, {302, 351}},
    {409, {392, 394}, {63, 72}, {18, 21}, {22, 27}, 28, false, false, {176, 188}, Leitura::Decodificada, {380, 381}},
    {422, {392, 394}, {63, 71}, {169, 172}, {0, 0}, 173, true, true, {176, 188}, Leitura::Decodificada, {105, 107}},
};

const Leitura &leitura(int banco)
{
    for (const Leitura &l : kLeituras)
        if (l.banco == banco)
            return l;
    FalhaRetornoIndisponivel(codigoDe(membro(banco)), nomeDe(membro(banco)));
}

QString pos(const QString &linha, const int (&p)[2]) { return Posicoes(linha, p[0], p[1]); }

TTipoInscricao tipoInscricao(const QString &codigo)
{
    if (codigo == QLatin1String("01"))
        return tiPessoaFisica;
    if (codigo == QLatin1String("02"))
        return tiPessoaJuridica;
    return tiOutro;
}

} // namespace

// ------------------------------------------------------------ interface

bool GerarRemessa(int banco, TgbCobranca &cobranca, QStringList &linhas)
{
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(banco, cobranca, linhas);
}

bool GerarRemessaCNAB400(int banco, TgbCobranca &cobranca, QStringList &linhas)
{
    const Membro &m = membro(banco);
    EscreverRemessa400({codigoDe(m), nomeDe(m),
                        [&](const TgbTitulo &t0) { return linhaCabecalho(banco, m, cobranca, t0); },
                        [&](const TgbTitulo &t, int seq) { return linhaDetalhe(banco, cobranca, t, seq); },
                        [&](int n, const Decimal &total) { return linhaTrailer(banco, cobranca, n, total); }},
                       cobranca, linhas);
    return true;
}

bool LerRetorno(int banco, TgbCobranca &cobranca, const QStringList &linhas)
{
    if (banco == 33) {
        cobranca.Titulos.Clear();
        FalhaRetornoIndisponivel(QStringLiteral("033"), QStringLiteral("BANESPA"));
    }
    return LerRetornoPorTamanho(cobranca, linhas, [banco](TgbCobranca &c, const QStringList &l) {
        return LerRetornoCNAB400(banco, c, l);
    });
}

bool LerRetornoCNAB400(int banco, TgbCobranca &cobranca, const QStringList &linhas)
{
    const Membro &m = membro(banco);
    const Leitura &lei = leitura(banco);
    ConferirRetorno400(cobranca, linhas, codigoDe(m), nomeDe(m));
    const QString &cab = linhas.first();
    const QString codigoBanco = codigoDe(m);
    const QString nomeCedente = Posicoes(cab, 47, 76).trimmed();
    if (lei.numeroArquivo[0])
        cobranca.NumeroArquivo = NumeroDoCabecalho(cab, lei.numeroArquivo[0], lei.numeroArquivo[1]);

    // every detail line, the last one included (a file without trailer
    // still gives all its titles); other records are skipped
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &d = linhas.at(i);
        if (!d.startsWith(QLatin1Char('1')))
            continue;
        NaLinhaDoRetorno(i, [&] {
            TgbTitulo t;
            t.Cedente.TipoInscricao = tipoInscricao(Posicoes(d, 2, 3));
            t.Cedente.NumeroCPFCGC = Posicoes(d, 4, 17);
            t.Cedente.Nome = nomeCedente;
            t.Cedente.ContaBancaria.Banco.setCodigo(codigoBanco);
            t.SeuNumero = Posicoes(d, 38, 62);
            t.NumeroDocumento = Posicoes(d, 117, 126);
            t.DataOcorrencia = DataDoCampo6(Posicoes(d, 111, 116));
            t.DataCredito = t.DataOcorrencia;
            t.ValorDocumento = ValorDoCampo(Posicoes(d, 153, 165));
            if (lei.iof)
                t.ValorIOF = ValorDoCampo(Posicoes(d, 215, 227));
            t.ValorAbatimento = ValorDoCampo(Posicoes(d, 228, 240));
            t.ValorDesconto = ValorDoCampo(Posicoes(d, 241, 253));
            t.ValorMoraJuros = ValorDoCampo(Posicoes(d, 267, 279));
            t.ValorPago = ValorDoCampo(Posicoes(d, 254, 266));
            if (lei.outrosCreditos)
                t.ValorOutrosCreditos = ValorDoCampo(Posicoes(d, 280, 292).trimmed());
            t.NossoNumero = pos(d, lei.nossoNumero);
            t.Cedente.ContaBancaria.CodigoAgencia = pos(d, lei.agencia);
            if (lei.conta[0])
                t.Cedente.ContaBancaria.NumeroConta = pos(d, lei.conta);
            if (lei.digitoConta)
                t.Cedente.ContaBancaria.DigitoConta = Posicoes(d, lei.digitoConta, lei.digitoConta);
            t.OcorrenciaOriginal = Posicoes(d, 109, 110);
            t.DescricaoOcorrenciaOriginal = TextoOcorrencia(banco, t.OcorrenciaOriginal);
            t.TipoOcorrencia = TipoOcorrenciaDoCodigo(InteiroDoCampo(t.OcorrenciaOriginal));
            if (lei.rejeicao == Leitura::Decodificada)
                t.MotivoRejeicaoComando = TextoRejeicao(banco, pos(d, lei.motivo));
            else if (lei.rejeicao == Leitura::Bruta)
                t.MotivoRejeicaoComando = pos(d, lei.motivo);
            t.Carteira = Posicoes(d, 108, 108);
            t.ValorDespesaCobranca = ValorDoCampo(pos(d, lei.despesa));
            cobranca.Titulos.Add(t);
        });
    }
    return true;
}

QString TextoOcorrencia(int banco, const QString &codigo)
{
    return TextoDoCodigo(TabelaOcorrencias400(banco), codigo);
}

QString TextoRejeicao(int banco, const QString &campo)
{
    // Citibank and BCN send several two-digit codes in one field
    if (banco == 745 || banco == 291)
        return TextosDosCodigos(TabelaRejeicoes400(banco), campo);
    return TextoDoCodigo(TabelaRejeicoes400(banco), campo);
}

TTipoOcorrencia TipoOcorrenciaDoCodigo(int codigo)
{
    switch (codigo) {
    case 1:
        return toRetornoRegistroConfirmado;
    case 2:
        return toRetornoBaixado;
    case 3:
        return toRetornoAbatimentoConcedido;
    case 4:
        return toRetornoAbatimentoCancelado;
    case 5:
        return toRetornoVencimentoAlterado;
    case 6:
        // "06" is the settlement of the title in every bank of the family
        return toRetornoLiquidado;
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 30:
        return toRetornoDadosAlterados;
    case 20:
        return toRetornoTituloEmSer;
    case 21:
    case 22:
        return toRetornoLiquidado;
    case 23:
    case 24:
        return toRetornoBaixado;
    case 25:
        return toRetornoProtestado;
    case 26:
        return toRetornoEncaminhadoACartorio;
    case 27:
        return toRetornoProtestoSustado;
    case 28:
    case 29:
        return toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32:
        return toRetornoDebitoTarifas;
    case 33:
        return toRetornoBaixaOuLiquidacaoEstornada;
    case 99:
        return toRetornoRegistroRecusado;
    default:
        return toRetornoOutrasOcorrencias;
    }
}

} // namespace familia400
