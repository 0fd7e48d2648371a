#include "banking/slipkit/bankfiles/bradesco_kit.h"

#include "banking/slipkit/bankfiles/return_texts.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/bankfiles/kit_records.h"

using namespace arquivos_kit;
using namespace registros_kit;

namespace arquivos_bradesco {
namespace {

const QString kCodigo = QStringLiteral("237");
const QString kNome = QStringLiteral("BRADESCO");

TTipoOcorrencia ocorrencia(int codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3:
    case 24:
    case 99: return toRetornoRegistroRecusado;
    case 6: return toRetornoLiquidado;
    case 9:
    case 10: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 15: return toRetornoLiquidadoEmCartorio;
    case 17: return toRetornoLiquidadoSemRegistro;
    case 18: return toRetornoAcertoDepositaria;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 21: return toRetornoDadosAlterados;
    case 23: return toRetornoEncaminhadoACartorio;
    case 27:
    case 30:
    case 32: return toRetornoComandoRecusado;
    case 28: return toRetornoDebitoTarifas;
    case 33: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 34: return toRetornoRetiradoDeCartorio;
    default: return toRetornoOutrasOcorrencias;
    }
}

const Registro &cabecalho()
{
    static const Registro r = registro(
        "cabeçalho",
        {constante("REMESSA", 1, 11, "01REMESSA01"), constante("SERVICO", 12, 26, "COBRANCA"), zero("Z1", 27, 29),
         campo("CARTEIRA", 30, 33), campo("AGENCIA", 34, 38), campo("CONTA", 39, 45), campo("DIGITO_CONTA", 46, 46),
         campo("NOME_CEDENTE", 47, 76), campo("BANCO", 77, 79), campo("NOME_BANCO", 80, 94), data("DATA", 95, 100),
         branco("B1", 101, 108), constante("MX", 109, 110, "MX"), campo("NUMERO_ARQUIVO", 111, 117),
         branco("B2", 118, 394), constante("SEQUENCIA", 395, 400, "000001")});
    return r;
}

const Registro &detalhe()
{
    static const Registro r = registro(
        "detalhe",
        {constante("TIPO", 1, 1, "1"), zero("Z1", 2, 21), campo("CARTEIRA", 22, 24), campo("AGENCIA", 25, 29),
         campo("CONTA", 30, 36), campo("DIGITO_CONTA", 37, 37), campo("SEU_NUMERO", 38, 62), campo("BANCO", 63, 65),
         zero("MULTA", 66, 70), campo("NOSSO_NUMERO", 71, 81), campo("DIGITO_NOSSO", 82, 82), zero("Z2", 83, 92),
         constante("EMISSAO_BOLETO", 93, 94, "1N"), branco("B1", 95, 105), constante("RATEIO", 106, 106, "2"),
         branco("B2", 107, 108), constante("COMANDO", 109, 110, "01"), campo("DOCUMENTO", 111, 120),
         data("VENCIMENTO", 121, 126), valor("VALOR", 127, 139), campo("BANCO_COBRADOR", 140, 142), zero("Z3", 143, 147),
         constante("ESPECIE", 148, 149, "05"), constante("ACEITE", 150, 150, "N"), data("EMISSAO", 151, 156),
         branco("B3", 157, 160), zero("Z4", 161, 173), branco("B4", 174, 179), zero("Z5", 180, 218),
         campo("TIPO_SACADO", 219, 220), campo("INSCRICAO_SACADO", 221, 234), campo("NOME_SACADO", 235, 274),
         campo("ENDERECO", 275, 314), branco("B5", 315, 326), campo("CEP", 327, 334), campo("INSTRUCOES", 335, 394),
         campo("SEQUENCIA", 395, 400)});
    return r;
}

bool GerarRemessaCNAB400(TgbCobranca &cobranca, QStringList &linhas)
{
    Remessa400 r;
    r.codigo = kCodigo;
    r.nome = kNome;
    r.cabecalho = [&](const TgbTitulo &t0) {
        Linha l = cabecalho().nova();
        const TgbContaBancaria &c = t0.Cedente.ContaBancaria;
        numero(l, "CARTEIRA", t0.Carteira);
        numero(l, "AGENCIA", c.CodigoAgencia);
        numero(l, "CONTA", c.NumeroConta);
        texto(l, "DIGITO_CONTA", c.DigitoConta);
        texto(l, "NOME_CEDENTE", t0.Cedente.Nome);
        numero(l, "BANCO", c.Banco.Codigo());
        texto(l, "NOME_BANCO", kNome);
        l.set("DATA", cobranca.DataArquivo.date());
        numero(l, "NUMERO_ARQUIVO", cobranca.NumeroArquivo);
        return cabecalho().escrever(l);
    };
    r.detalhe = [](const TgbTitulo &t, int sequencia) {
        Linha l = detalhe().nova();
        const TgbContaBancaria &c = t.Cedente.ContaBancaria;
        numero(l, "CARTEIRA", t.Carteira);
        numero(l, "AGENCIA", c.CodigoAgencia);
        numero(l, "CONTA", c.NumeroConta);
        texto(l, "DIGITO_CONTA", c.DigitoConta);
        texto(l, "SEU_NUMERO", t.SeuNumero);
        numero(l, "BANCO", c.Banco.Codigo());
        numero(l, "NOSSO_NUMERO", t.NossoNumero);
        numero(l, "DIGITO_NOSSO", t.CalcularDigitoNossoNumero());
        texto(l, "DOCUMENTO", t.SeuNumero);
        l.set("VENCIMENTO", t.DataVencimento);
        l.set("VALOR", t.ValorDocumento);
        numero(l, "BANCO_COBRADOR", c.Banco.Codigo());
        l.set("EMISSAO", t.DataDocumento);
        const TgbEndereco &e = t.Sacado.Endereco;
        EscreverSacado(l, t,
                       QStringList{e.Rua, e.Numero, e.Complemento, e.Bairro, e.Cidade, e.Estado()}.join(QLatin1Char(' ')));
        texto(l, "INSTRUCOES", instrucoes(t));
        numero(l, "SEQUENCIA", sequencia);
        return detalhe().escrever(l);
    };
    r.trailer = [](int titulos, const Decimal &) { return TrailerSimples400(titulos); };
    EscreverRemessa400(r, cobranca, linhas);
    return true;
}

bool LerRetornoCNAB400(TgbCobranca &cobranca, const QStringList &linhas)
{
    cobranca.Titulos.Clear();
    if (linhas.isEmpty())
        FalhaRetornoVazio();
    const QString &cab = linhas.first();
    ConferirCabecalho400(cab, cobranca, kCodigo, kNome);
    const QString nomeCedente = Posicoes(cab, 47, 76).trimmed();
    cobranca.NumeroArquivo = InteiroDoCampo(Posicoes(cab, 109, 113).trimmed());
    // every detail line, the last one included
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QString &d = linhas.at(i);
        if (!d.startsWith(QLatin1Char('1')))
            continue;
        TgbTitulo t;
        TgbContaBancaria &c = t.Cedente.ContaBancaria;
        c.Banco.setCodigo(kCodigo);
        t.Cedente.Nome = nomeCedente;
        const QString tipo = Posicoes(d, 2, 3);
        t.Cedente.TipoInscricao = tipo == QLatin1String("01")   ? tiPessoaFisica
                                  : tipo == QLatin1String("02") ? tiPessoaJuridica
                                                                : tiOutro;
        t.Cedente.NumeroCPFCGC = Posicoes(d, 4, 17);
        t.OcorrenciaOriginal = Posicoes(d, 109, 110);
        t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
        t.TipoOcorrencia = ocorrencia(InteiroDoCampo(t.OcorrenciaOriginal));
        if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado)
            t.MotivoRejeicaoComando = TextoRejeicao(Posicoes(d, 319, 320));
        t.Carteira = Posicoes(d, 22, 24);
        c.CodigoAgencia = Posicoes(d, 25, 29);
        c.NumeroConta = Posicoes(d, 30, 36);
        c.DigitoConta = Posicoes(d, 37, 37);
        t.NumeroDocumento = Posicoes(d, 38, 62);
        t.NossoNumero = Posicoes(d, 71, 81);
        t.DataOcorrencia = DataDoCampo6(Posicoes(d, 111, 116));
        t.ValorDocumento = ValorDoCampo(Posicoes(d, 153, 165));
        t.ValorDespesaCobranca = ValorDoCampo(Posicoes(d, 176, 188));
        t.ValorOutrasDespesas = ValorDoCampo(Posicoes(d, 189, 201));
        t.ValorIOF = ValorDoCampo(Posicoes(d, 215, 227));
        t.ValorAbatimento = ValorDoCampo(Posicoes(d, 228, 240));
        t.ValorDesconto = ValorDoCampo(Posicoes(d, 241, 253));
        t.ValorMoraJuros = ValorDoCampo(Posicoes(d, 267, 279));
        t.ValorOutrosCreditos = ValorDoCampo(Posicoes(d, 280, 292).trimmed());
        const QString credito = Posicoes(d, 296, 301);
        if (FormatarCampo(credito, 6, false, QLatin1Char('0')) != QLatin1String("000000"))
            t.DataCredito = DataDoCampo6(credito);
        cobranca.Titulos.Add(t);
    }
    return true;
}

} // namespace

bool GerarRemessa(TgbCobranca &cobranca, QStringList &linhas)
{
    if (cobranca.LayoutArquivo == laCNAB240)
        throw ErroBoleto(QStringLiteral("A geração de arquivo de remessa para o %1 não está está disponível para o layout laCNAB240")
                             .arg(kNome));
    if (cobranca.LayoutArquivo != laCNAB400)
        throw ErroBoleto(QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400"));
    return GerarRemessaCNAB400(cobranca, linhas);
}

bool LerRetorno(TgbCobranca &cobranca, const QStringList &linhas)
{
    return LerRetornoPorTamanho(cobranca, linhas, LerRetornoCNAB400, [](TgbCobranca &, const QStringList &) -> bool {
        throw ErroBoleto(QStringLiteral("A leitura de arquivo de retorno para o %1 não está está disponível para o layout laCNAB240")
                             .arg(kNome));
    });
}

QString VerificaOcorrenciaOriginal(const QString &codigo) { return TextoDoCodigo(TabelaOcorrencias400(237), codigo); }

QString TextoRejeicao(const QString &codigo)
{
    const QString texto = TextoDoCodigo(TabelaRejeicoes400(237), codigo);
    return texto.isEmpty() ? codigo + QStringLiteral(" - Outros motivos") : texto;
}

} // namespace arquivos_bradesco
