#include "banking/slipkit/bankfiles/sicoob_kit.h"

#include "banking/slipkit/bankfiles/cnab240_kit.h"
#include "banking/slipkit/bankfiles/cnab400_family.h"
#include "banking/slipkit/bankfiles/return_texts.h"
#include "banking/slipkit/bankfiles/sicoob_return400.h"
#include "banking/slipkit/bankfiles/kit_files.h"
#include "banking/slipkit/bankfiles/kit_records.h"

using namespace arquivos_kit;
using namespace registros_kit;
using namespace cnab240_kit;

namespace arquivos_sicoob {
namespace {

const QString kCodigo = QStringLiteral("756");
const QString kNome = QStringLiteral("SICOOB");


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

void titulo240(Linha &l, const TgbTitulo &t)
{
    const TgbContaBancaria &c = t.Cedente.ContaBancaria;
    numero(l, "agencia", c.CodigoAgencia);
    numero(l, "digito_agencia", c.DigitoAgencia);
    numero(l, "conta", c.NumeroConta);
    numero(l, "digito_conta", c.DigitoConta);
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
         campo("CONTROLE", 38, 62), campo("NOSSO_NUMERO", 63, 78), branco("B1", 79, 82),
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

} // namespace

bool GerarRemessa(TgbCobranca &cobranca, QStringList &linhas)
{
    return RemessaPorLayout(cobranca, linhas, GerarRemessaCNAB400, GerarRemessaCNAB240);
}

bool GerarRemessaCNAB240(TgbCobranca &cobranca, QStringList &linhas)
{
    Banco240 b;
    b.codigo = "756";
    b.nome = kNome;
    b.leiaute = cnab240::leiaute::kSicoobRemessa;
    b.cabecalhos = [](const cnab240::Leiaute240 &leiaute, const TgbTitulo &t0, const TgbCobranca &cob) {
        QStringList l;
        for (const Registro *r : {&leiaute.header, &leiaute.headerLote}) {
            const bool arquivo = r == &leiaute.header;
            Linha h = r->nova();
            h.set("banco", QStringLiteral("756"));
            h.set("tipo_inscricao", Inscricao240(t0.Cedente.TipoInscricao, "3"));
            numero(h, "inscricao_empresa", t0.Cedente.NumeroCPFCGC);
            numero(h, "convenio", t0.Cedente.CodigoCedente);
            titulo240(h, t0);
            texto(h, "nome_empresa", t0.Cedente.Nome);
            numero(h, arquivo ? "sequencia_arquivo" : "numero_remessa", cob.NumeroArquivo);
            if (arquivo) {
                h.set("nome_banco", QStringLiteral("BANCO DO BRASIL"))
                    .set("data_geracao", cob.DataArquivo.date())
                    .set("versao_layout", QStringLiteral("030"));
                // the kit writes the Banco do Brasil's paperless collection mark
                texto(h, "reservado_empresa", QString());
                texto(h, "reservado_3", QString());
                texto(h, "cobranca_sem_papel", QStringLiteral("CSP"));
                texto(h, "uso_vans", QStringLiteral("0"));
                texto(h, "reservado_4", QString());
                texto(h, "hora_geracao", cob.DataArquivo.time().toString(QStringLiteral("hhmmss")));
            } else {
                h.set("reservado_1", QStringLiteral("00"))
                    .set("versao_layout", QStringLiteral("020"))
                    .set("data_gravacao", RegistroFixo::TextoData(cob.DataArquivo.date(), 8))
                    .set("data_credito", QStringLiteral("0"));
                texto(h, "reservado_3", QString());
            }
            l << r->escrever(h);
        }
        return l;
    };
    b.inicioP = [](Linha &p, const TgbTitulo &t) {
        titulo240(p, t);
        texto0(p, "nosso_numero", t.NossoNumero);
        Emissao240(p, t);
        numero(p, "numero_documento", t.SeuNumero);
    };
    b.especie = [](TEspecieDocumento e) { return Especie240(e, "99"); };
    EscreverRemessa240(b, cobranca, linhas);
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
        // the participant's control number comes back in the return: the
        // firm's own number of the title, by which the return finds it
        texto(l, "CONTROLE", t.SeuNumero);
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
    r.trailer = [](int titulos, const Decimal &) { return TrailerSimples400(titulos); };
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
    cobranca.NumeroArquivo = NumeroDoCabecalho(cab, 101, 107);
    std::vector<sicoob400::DetalheRetornoSicoob> detalhes;
    try {
        detalhes = sicoob400::LerDetalhesRetorno(linhas);
    } catch (const RegistroFixo::CampoInvalido &e) {
        throw ErroConversao(e.motivo());
    }
    for (const sicoob400::DetalheRetornoSicoob &d : detalhes) {
        TgbTitulo t;
        t.Cedente.ContaBancaria.Banco.setCodigo(kCodigo);
        t.Cedente.Nome = nomeCedente;
        t.Cedente.TipoInscricao = d.tipoInscricao == QLatin1String("01")   ? tiPessoaFisica
                                  : d.tipoInscricao == QLatin1String("02") ? tiPessoaJuridica
                                                                           : tiOutro;
        t.Cedente.NumeroCPFCGC = d.inscricao;
        t.Cedente.ContaBancaria.CodigoAgencia = d.prefixo;
        t.Cedente.ContaBancaria.DigitoConta = d.digitoPrefixo;
        t.SeuNumero = d.controle;
        t.NossoNumero = d.nossoNumero;
        t.MotivoRejeicaoComando = VerificaMotivoRejeicaoComando(d.codigoBaixa);
        t.Carteira = d.carteira;
        t.OcorrenciaOriginal = d.movimento;
        t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
        NaLinhaDoRetorno(d.linha - 1, [&] {
            t.TipoOcorrencia = familia400::TipoOcorrenciaDoCodigo(InteiroDoCampo(t.OcorrenciaOriginal));
        });
        t.DataOcorrencia = d.dataMovimento;
        t.DataCredito = d.dataCredito.isValid() ? d.dataCredito : t.DataOcorrencia;
        t.NumeroDocumento = d.numeroTitulo;
        t.ValorDocumento = d.valorTitulo;
        // the collection fee the bank kept (176-188), as the program's own
        // SICOOB reader settles it; the other expenses beside it
        t.ValorDespesaCobranca = d.tarifa;
        t.ValorOutrasDespesas = d.outrasDespesas;
        t.ValorIOF = d.iofDesconto;
        t.ValorAbatimento = d.abatimento;
        t.ValorDesconto = d.descontoConcedido;
        t.ValorMoraJuros = d.juros;
        t.ValorPago = d.valorRecebido;
        t.ValorOutrosCreditos = d.outrosRecebimentos;
        t.Sacado.Nome = d.pagador;
        cobranca.Titulos.Add(t);
    }
    return true;
}

QString VerificaOcorrenciaOriginal(const QString &codigo) { return TextoDoCodigo(TabelaOcorrencias400(756), codigo); }

QString VerificaMotivoRejeicaoComando(const QString &codigo) { return TextoDoCodigo(TabelaRejeicoes400(756), codigo); }

} // namespace arquivos_sicoob
