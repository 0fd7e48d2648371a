#include "banking/slipkit/bankfiles/sicoob_kit.h"

#include "banking/slipkit/bankfiles/cnab400_family.h"
#include "banking/slipkit/bankfiles/cnab400_texts.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/bankfiles/kit_records.h"

using namespace arquivos_kit;
using namespace registros_kit;

namespace arquivos_sicoob {
namespace {

const QString kCodigo = QStringLiteral("756");
const QString kNome = QStringLiteral("SICOOB");
constexpr int k240 = 240;

// "1", "2" and "3" (the beneficiary) or "9" (the payer) for anyone else
QString inscricao240(TTipoInscricao t, const char *outro)
{
    return t == tiPessoaFisica ? QStringLiteral("1") : t == tiPessoaJuridica ? QStringLiteral("2") : QString::fromLatin1(outro);
}

QString comando240(const TgbTitulo &t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    default:
        throw ErroBoleto(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                             .arg(t.NossoNumero, t.SeuNumero));
    }
}

QString emissao240(const TgbTitulo &t)
{
    switch (t.EmissaoBoleto) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    case ebBancoNaoReemite: return QStringLiteral("52");
    }
    throw ErroBoleto(QStringLiteral("Identificação inválida de emissão de boleto em remessa - Nosso número: %1 / Seu número: %2")
                         .arg(t.NossoNumero, t.SeuNumero));
}

QString especie240(TEspecieDocumento e)
{
    switch (e) {
    case edCheque: return QStringLiteral("01");
    case edDuplicataMercantil: return QStringLiteral("02");
    case edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case edDuplicataRural: return QStringLiteral("06");
    case edDuplicataServico: return QStringLiteral("04");
    case edDuplicataServicoIndicacao: return QStringLiteral("05");
    case edFatura: return QStringLiteral("18");
    case edLetraCambio: return QStringLiteral("07");
    case edMensalidadeEscolar: return QStringLiteral("21");
    case edNotaCreditoComercial: return QStringLiteral("08");
    case edNotaCreditoExportacao: return QStringLiteral("09");
    case edNotaCreditoIndustrial: return QStringLiteral("10");
    case edNotaCreditoRural: return QStringLiteral("11");
    case edNotaDebito: return QStringLiteral("19");
    case edNotaPromissoria: return QStringLiteral("12");
    case edNotaPromissoriaRural: return QStringLiteral("13");
    case edNotaSeguro: return QStringLiteral("16");
    case edParcelaConsorcio: return QStringLiteral("22");
    case edRecibo: return QStringLiteral("17");
    case edTriplicataMercantil: return QStringLiteral("14");
    case edTriplicataServico: return QStringLiteral("15");
    default: return QStringLiteral("99");
    }
}

QString comando400(TTipoOcorrencia t)
{
    switch (t) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaDebitarEmConta: return QStringLiteral("03");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaAlterarNumeroControle: return QStringLiteral("07");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    case toRemessaDispensarJuros: return QStringLiteral("11");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("12");
    default: return QStringLiteral("00");
    }
}

QString especie400(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil: return QStringLiteral("01");
    case edNotaPromissoria: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edRecibo: return QStringLiteral("05");
    case edLetraCambio: return QStringLiteral("08");
    case edWarrant: return QStringLiteral("09");
    case edCheque: return QStringLiteral("10");
    case edDuplicataServico: return QStringLiteral("12");
    case edNotaDebito: return QStringLiteral("13");
    case edApoliceSeguro: return QStringLiteral("15");
    case edDividaAtivaUniao: return QStringLiteral("25");
    case edDividaAtivaEstado: return QStringLiteral("26");
    case edDividaAtivaMunicipio: return QStringLiteral("27");
    case edOutros: return QStringLiteral("99");
    default: return QStringLiteral("00");
    }
}

// the whole days from the due date to a later date; 0 when it is not later
qint64 diasApos(const TgbTitulo &t, const QDate &d)
{
    if (!d.isValid() || !t.DataVencimento.isValid() || d <= t.DataVencimento)
        return 0;
    return t.DataVencimento.daysTo(d);
}

void titulo240(Linha &l, const TgbTitulo &t)
{
    const TgbContaBancaria &c = t.Cedente.ContaBancaria;
    numero(l, "AGENCIA", c.CodigoAgencia);
    numero(l, "DIGITO_AGENCIA", c.DigitoAgencia);
    numero(l, "CONTA", c.NumeroConta);
    numero(l, "DIGITO_CONTA", c.DigitoConta);
}

const Registro &cabecalhoArquivo()
{
    static const Registro r = registro(
        "cabeçalho do arquivo",
        {constante("BANCO", 1, 3, "756"), zero("LOTE", 4, 7), zero("TIPO", 8, 8), branco("B1", 9, 17),
         campo("TIPO_INSCRICAO", 18, 18), campo("INSCRICAO", 19, 32), campo("CONVENIO", 33, 52), campo("AGENCIA", 53, 57),
         campo("DIGITO_AGENCIA", 58, 58), campo("CONTA", 59, 70), campo("DIGITO_CONTA", 71, 71), branco("B2", 72, 72),
         campo("NOME", 73, 102), constante("NOME_BANCO", 103, 132, "BANCO DO BRASIL"), branco("B3", 133, 142),
         constante("REMESSA", 143, 143, "1"), data("DATA", 144, 151), campo("HORA", 152, 157),
         campo("NUMERO_ARQUIVO", 158, 163), constante("VERSAO", 164, 166, "030"), zero("DENSIDADE", 167, 171),
         branco("B4", 172, 222), constante("CSP", 223, 225, "CSP"), constante("ZERO", 226, 228, "0"),
         branco("B5", 229, 240)},
        k240);
    return r;
}

const Registro &cabecalhoLote()
{
    static const Registro r = registro(
        "cabeçalho do lote",
        {constante("BANCO", 1, 3, "756"), constante("LOTE", 4, 7, "0001"), constante("TIPO", 8, 8, "1"),
         constante("OPERACAO", 9, 9, "R"), constante("SERVICO", 10, 11, "01"), zero("Z1", 12, 13),
         constante("VERSAO", 14, 16, "020"), branco("B1", 17, 17), campo("TIPO_INSCRICAO", 18, 18),
         campo("INSCRICAO", 19, 33), campo("CONVENIO", 34, 53), campo("AGENCIA", 54, 58), campo("DIGITO_AGENCIA", 59, 59),
         campo("CONTA", 60, 71), campo("DIGITO_CONTA", 72, 72), branco("B2", 73, 73), campo("NOME", 74, 103),
         branco("B3", 104, 183), campo("NUMERO_ARQUIVO", 184, 191), data("DATA", 192, 199),
         constante("ZERO", 200, 207, "0"), branco("B4", 208, 240)},
        k240);
    return r;
}

const Registro &segmentoP()
{
    static const Registro r = registro(
        "segmento P",
        {constante("BANCO", 1, 3, "756"), constante("LOTE", 4, 7, "0001"), constante("TIPO", 8, 8, "3"),
         campo("SEQUENCIA", 9, 13), constante("SEGMENTO", 14, 14, "P"), branco("B1", 15, 15), campo("COMANDO", 16, 17),
         campo("AGENCIA", 18, 22), campo("DIGITO_AGENCIA", 23, 23), campo("CONTA", 24, 35), campo("DIGITO_CONTA", 36, 36),
         branco("B2", 37, 37), campo("NOSSO_NUMERO", 38, 57), constante("CARTEIRA", 58, 60, "111"),
         campo("EMISSAO_BOLETO", 61, 62), campo("SEU_NUMERO", 63, 77), data("VENCIMENTO", 78, 85),
         valor("VALOR", 86, 100), zero("AGENCIA_COBRADORA", 101, 105), branco("B3", 106, 106), campo("ESPECIE", 107, 108),
         campo("ACEITE", 109, 109), data("EMISSAO", 110, 117), campo("CODIGO_JUROS", 118, 118), data("DATA_JUROS", 119, 126),
         valor("JUROS", 127, 141), campo("CODIGO_DESCONTO", 142, 142), data("DATA_DESCONTO", 143, 150),
         valor("DESCONTO", 151, 165), valor("IOF", 166, 180), valor("ABATIMENTO", 181, 195),
         campo("USO_EMPRESA", 196, 220), campo("CODIGO_PROTESTO", 221, 221), campo("DIAS_PROTESTO", 222, 223),
         campo("CODIGO_BAIXA", 224, 224), campo("DIAS_BAIXA", 225, 227), constante("MOEDA", 228, 229, "09"),
         branco("B4", 230, 240)},
        k240);
    return r;
}

const Registro &segmentoQ()
{
    static const Registro r = registro(
        "segmento Q",
        {constante("BANCO", 1, 3, "756"), constante("LOTE", 4, 7, "0001"), constante("TIPO", 8, 8, "3"),
         campo("SEQUENCIA", 9, 13), constante("SEGMENTO", 14, 14, "Q"), branco("B1", 15, 15), campo("COMANDO", 16, 17),
         campo("TIPO_INSCRICAO", 18, 18), campo("INSCRICAO_SACADO", 19, 33), campo("NOME_SACADO", 34, 73), campo("ENDERECO", 74, 113),
         campo("BAIRRO", 114, 128), campo("CEP", 129, 136), campo("CIDADE", 137, 151), campo("UF", 152, 153),
         zero("Z1", 154, 169), branco("B2", 170, 240)},
        k240);
    return r;
}

const Registro &trailerLote()
{
    static const Registro r = registro("trailer do lote",
                                       {constante("BANCO", 1, 3, "756"), constante("LOTE", 4, 7, "0001"),
                                        constante("TIPO", 8, 8, "5"), branco("B1", 9, 17), campo("REGISTROS", 18, 23),
                                        zero("Z1", 24, 46), branco("B2", 47, 69), zero("Z2", 70, 92), branco("B3", 93, 240)},
                                       k240);
    return r;
}

const Registro &trailerArquivo()
{
    static const Registro r = registro("trailer do arquivo",
                                       {constante("BANCO", 1, 3, "756"), constante("LOTE", 4, 7, "9999"),
                                        constante("TIPO", 8, 8, "9"), branco("B1", 9, 17),
                                        constante("LOTES", 18, 23, "000001"), campo("REGISTROS", 24, 29),
                                        branco("B2", 30, 240)},
                                       k240);
    return r;
}

const Registro &cabecalho400()
{
    static const Registro r = registro(
        "cabeçalho",
        {constante("REMESSA", 1, 11, "01REMESSA01"), constante("SERVICO", 12, 19, "COBRANCA"), branco("B1", 20, 26),
         campo("AGENCIA", 27, 30), campo("DIGITO_AGENCIA", 31, 31), campo("CODIGO_CEDENTE", 32, 46),
         campo("NOME_CEDENTE", 47, 76), campo("BANCO", 77, 79), constante("NOME_BANCO", 80, 94, "BANCO DO BRASIL"),
         data("DATA", 95, 100), campo("NUMERO_ARQUIVO", 101, 107), branco("B2", 108, 394),
         constante("SEQUENCIA", 395, 400, "000001")});
    return r;
}

const Registro &detalhe400()
{
    static const Registro r = registro(
        "detalhe",
        {constante("TIPO", 1, 1, "1"), campo("TIPO_CEDENTE", 2, 3), campo("INSCRICAO_CEDENTE", 4, 17),
         campo("AGENCIA", 18, 21), campo("DIGITO_AGENCIA", 22, 22), campo("CODIGO_CEDENTE", 23, 37),
         campo("DIGITO_CEDENTE", 38, 62), campo("NOSSO_NUMERO", 63, 78), branco("B1", 79, 82),
         constante("AI", 83, 85, "AI "), constante("C019", 86, 88, "019"), zero("Z1", 89, 101), branco("B2", 102, 106),
         campo("CARTEIRA", 107, 108), campo("COMANDO", 109, 110), campo("DOCUMENTO", 111, 120),
         data("VENCIMENTO", 121, 126), valor("VALOR", 127, 139), campo("BANCO_COBRADOR", 140, 142), zero("Z2", 143, 147),
         campo("ESPECIE", 148, 149), campo("ACEITE", 150, 150), data("EMISSAO", 151, 156), zero("Z3", 157, 160),
         valor("MORA", 161, 173), data("DATA_DESCONTO", 174, 179), valor("DESCONTO", 180, 192), valor("IOF", 193, 205),
         valor("ABATIMENTO", 206, 218), campo("TIPO_SACADO", 219, 220), campo("INSCRICAO_SACADO", 221, 234),
         campo("NOME_SACADO", 235, 271), branco("B3", 272, 274), campo("ENDERECO", 275, 311), branco("B4", 312, 326),
         campo("CEP", 327, 334), campo("CIDADE", 335, 349), campo("UF", 350, 351), branco("B5", 352, 394),
         campo("SEQUENCIA", 395, 400)});
    return r;
}

const Registro &trailer400()
{
    static const Registro r = registro(
        "trailer", {constante("TIPO", 1, 1, "9"), branco("B1", 2, 394), campo("SEQUENCIA", 395, 400)});
    return r;
}

void naoPertence(const TgbTitulo &t)
{
    if (FormatarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, QLatin1Char('0')) != kCodigo)
        throw ErroBoleto(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                             .arg(t.NossoNumero, kCodigo, kNome));
}

} // namespace

bool GerarRemessa(TgbCobranca &cobranca, QStringList &linhas)
{
    if (cobranca.LayoutArquivo == laCNAB240)
        return GerarRemessaCNAB240(cobranca, linhas);
    if (cobranca.LayoutArquivo == laCNAB400)
        return GerarRemessaCNAB400(cobranca, linhas);
    return false;
}

bool GerarRemessaCNAB240(TgbCobranca &cobranca, QStringList &linhas)
{
    linhas.clear();
    const int n = cobranca.Titulos.Count();
    if (n == 0)
        throw ErroBoleto(QStringLiteral("Não há títulos para gerar remessa"));
    const TgbTitulo &t0 = cobranca.Titulos.Items(0);
    naoPertence(t0);
    comoFalhaDoKit([&] {
        for (const Registro *r : {&cabecalhoArquivo(), &cabecalhoLote()}) {
            Linha l = r->nova();
            l.set("TIPO_INSCRICAO", inscricao240(t0.Cedente.TipoInscricao, "3"));
            numero(l, "INSCRICAO", t0.Cedente.NumeroCPFCGC);
            numero(l, "CONVENIO", t0.Cedente.CodigoCedente);
            titulo240(l, t0);
            texto(l, "NOME", t0.Cedente.Nome);
            l.set("DATA", cobranca.DataArquivo.date());
            if (r == &cabecalhoArquivo())
                l.set("HORA", cobranca.DataArquivo.time().toString(QStringLiteral("hhmmss")));
            numero(l, "NUMERO_ARQUIVO", cobranca.NumeroArquivo);
            linhas << r->escrever(l);
        }
        for (int i = 0; i < n; ++i) {
            const TgbTitulo &t = cobranca.Titulos.Items(i);
            naoPertence(t);
            const QString comando = comando240(t);
            Linha p = segmentoP().nova();
            numero(p, "SEQUENCIA", 2 * i + 1);
            p.set("COMANDO", comando);
            titulo240(p, t);
            texto0(p, "NOSSO_NUMERO", t.NossoNumero);
            p.set("EMISSAO_BOLETO", emissao240(t));
            numero(p, "SEU_NUMERO", t.SeuNumero);
            p.set("VENCIMENTO", t.DataVencimento);
            p.set("VALOR", t.ValorDocumento);
            p.set("ESPECIE", especie240(t.EspecieDocumento));
            p.set("ACEITE", CodigoAceite(t.AceiteDocumento));
            p.set("EMISSAO", t.DataDocumento);
            const bool juros = t.ValorMoraJuros > Decimal();
            p.set("CODIGO_JUROS", juros ? QStringLiteral("1") : QStringLiteral("0"));
            p.set("DATA_JUROS", juros ? t.DataMoraJuros : QDate());
            p.set("JUROS", juros ? t.ValorMoraJuros : Decimal());
            const bool desconto = t.ValorDesconto > Decimal();
            p.set("CODIGO_DESCONTO", desconto ? QStringLiteral("1") : QStringLiteral("0"));
            p.set("DATA_DESCONTO", desconto ? t.DataDesconto : QDate());
            p.set("DESCONTO", desconto ? t.ValorDesconto : Decimal());
            p.set("IOF", t.ValorIOF);
            p.set("ABATIMENTO", t.ValorAbatimento);
            texto(p, "USO_EMPRESA", t.SeuNumero);
            const qint64 protesto = diasApos(t, t.DataProtesto);
            p.set("CODIGO_PROTESTO", protesto > 0 ? QStringLiteral("1") : QStringLiteral("3"));
            numero(p, "DIAS_PROTESTO", protesto);
            const qint64 baixa = diasApos(t, t.DataBaixa);
            p.set("CODIGO_BAIXA", baixa > 0 ? QStringLiteral("1") : QStringLiteral("2"));
            numero(p, "DIAS_BAIXA", baixa);
            linhas << segmentoP().escrever(p);

            Linha q = segmentoQ().nova();
            numero(q, "SEQUENCIA", 2 * i + 2);
            q.set("COMANDO", comando);
            q.set("TIPO_INSCRICAO", inscricao240(t.Sacado.TipoInscricao, "9"));
            EscreverSacado(q, t);
            linhas << segmentoQ().escrever(q);
        }
        Linha lote = trailerLote().nova();
        numero(lote, "REGISTROS", linhas.size());
        linhas << trailerLote().escrever(lote);
        Linha arquivo = trailerArquivo().nova();
        numero(arquivo, "REGISTROS", linhas.size() + 1);
        linhas << trailerArquivo().escrever(arquivo);
        return 0;
    });
    return true;
}

bool GerarRemessaCNAB400(TgbCobranca &cobranca, QStringList &linhas)
{
    Remessa400 r;
    r.codigo = kCodigo;
    r.nome = kNome;
    r.cabecalho = [&](const TgbTitulo &t0) {
        Linha l = cabecalho400().nova();
        const TgbContaBancaria &c = t0.Cedente.ContaBancaria;
        direita(l, "AGENCIA", c.CodigoAgencia);
        direita(l, "DIGITO_AGENCIA", c.DigitoAgencia);
        texto(l, "CODIGO_CEDENTE", t0.Cedente.CodigoCedente);
        texto(l, "NOME_CEDENTE", t0.Cedente.Nome);
        numero(l, "BANCO", c.Banco.Codigo());
        l.set("DATA", t0.DataProcessamento);
        numero(l, "NUMERO_ARQUIVO", cobranca.NumeroArquivo);
        return cabecalho400().escrever(l);
    };
    r.detalhe = [](const TgbTitulo &t, int sequencia) {
        Linha l = detalhe400().nova();
        const TgbContaBancaria &c = t.Cedente.ContaBancaria;
        l.set("TIPO_CEDENTE", CodigoInscricao400(t.Cedente.TipoInscricao));
        numero(l, "INSCRICAO_CEDENTE", t.Cedente.NumeroCPFCGC);
        numero(l, "AGENCIA", c.CodigoAgencia);
        numero(l, "DIGITO_AGENCIA", c.DigitoAgencia);
        texto(l, "CODIGO_CEDENTE", t.Cedente.CodigoCedente);
        texto(l, "DIGITO_CEDENTE", t.Cedente.DigitoCodigoCedente);
        texto0(l, "NOSSO_NUMERO", t.NossoNumero);
        texto(l, "CARTEIRA", t.Carteira);
        l.set("COMANDO", comando400(t.TipoOcorrencia));
        texto(l, "DOCUMENTO", t.NumeroDocumento);
        l.set("VENCIMENTO", t.DataVencimento);
        l.set("VALOR", t.ValorDocumento);
        numero(l, "BANCO_COBRADOR", c.Banco.Codigo());
        l.set("ESPECIE", especie400(t.EspecieDocumento));
        l.set("ACEITE", CodigoAceite(t.AceiteDocumento));
        l.set("EMISSAO", t.DataDocumento);
        l.set("MORA", t.ValorMoraJuros);
        l.set("DATA_DESCONTO", t.DataDesconto);
        EscreverSacado(l, t);
        numero(l, "SEQUENCIA", sequencia);
        return detalhe400().escrever(l);
    };
    r.trailer = [](int titulos, const Decimal &) {
        Linha l = trailer400().nova();
        numero(l, "SEQUENCIA", titulos + 2);
        return trailer400().escrever(l);
    };
    EscreverRemessa400(r, cobranca, linhas);
    return true;
}

bool LerRetorno(TgbCobranca &cobranca, const QStringList &linhas)
{
    return LerRetornoPorTamanho(cobranca, linhas, LerRetornoCNAB400);
}

bool LerRetornoCNAB400(TgbCobranca &cobranca, const QStringList &linhas)
{
    ConferirRetorno400(cobranca, linhas, kCodigo, kNome);
    const QString &cab = linhas.first();
    const QString nomeCedente = Posicoes(cab, 47, 76).trimmed();
    cobranca.NumeroArquivo = InteiroDoCampo(Posicoes(cab, 101, 107).trimmed());
    // every detail line, the last one included
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &d = linhas.at(i);
        if (!d.startsWith(QLatin1Char('1')))
            continue;
        TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.setCodigo(kCodigo);
        t.Cedente.Nome = nomeCedente;
        const QString tipo = Posicoes(d, 2, 3);
        t.Cedente.TipoInscricao = tipo == QLatin1String("01")   ? tiPessoaFisica
                                  : tipo == QLatin1String("02") ? tiPessoaJuridica
                                                                : tiOutro;
        t.Cedente.NumeroCPFCGC = Posicoes(d, 4, 17);
        t.Cedente.ContaBancaria.CodigoAgencia = Posicoes(d, 18, 21);
        t.Cedente.ContaBancaria.DigitoConta = Posicoes(d, 22, 22);
        t.SeuNumero = Posicoes(d, 38, 62);
        t.NossoNumero = Posicoes(d, 63, 73);
        t.MotivoRejeicaoComando = VerificaMotivoRejeicaoComando(Posicoes(d, 81, 82));
        t.Carteira = Posicoes(d, 107, 108);
        t.OcorrenciaOriginal = Posicoes(d, 109, 110);
        t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
        t.TipoOcorrencia = familia400::TipoOcorrenciaDoCodigo(InteiroDoCampo(t.OcorrenciaOriginal));
        t.DataOcorrencia = DataDoCampo6(Posicoes(d, 111, 116));
        t.DataCredito = t.DataOcorrencia;
        t.NumeroDocumento = Posicoes(d, 117, 126);
        t.ValorDocumento = ValorDoCampo(Posicoes(d, 153, 165));
        t.ValorDespesaCobranca = ValorDoCampo(Posicoes(d, 189, 201));
        t.ValorIOF = ValorDoCampo(Posicoes(d, 215, 227));
        t.ValorAbatimento = ValorDoCampo(Posicoes(d, 228, 240));
        t.ValorDesconto = ValorDoCampo(Posicoes(d, 241, 253));
        t.ValorMoraJuros = ValorDoCampo(Posicoes(d, 267, 279));
        t.ValorOutrosCreditos = ValorDoCampo(Posicoes(d, 280, 292).trimmed());
        t.Sacado.Nome = Posicoes(d, 347, 376);
        cobranca.Titulos.Add(t);
    }
    return true;
}

QString VerificaOcorrenciaOriginal(const QString &codigo) { return TextoDoCodigo(TabelaOcorrencias400(756), codigo); }

QString VerificaMotivoRejeicaoComando(const QString &codigo) { return TextoDoCodigo(TabelaRejeicoes400(756), codigo); }

} // namespace arquivos_sicoob
