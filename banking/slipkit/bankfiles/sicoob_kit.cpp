#include "banking/slipkit/bankfiles/sicoob_kit.h"

#include "banking/layouts/bank_layouts.h"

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

// The kit's records of the SICOOB remittance: the correspondent's
// arrangement, beside the bank's own in the one description
const Registro &cabecalho400()
{
    return LeiauteBancario::Registro(QStringLiteral("sicoob/cnab400_remessa.json"),
                                     QStringLiteral("header_correspondente"));
}
const Registro &detalhe400()
{
    return LeiauteBancario::Registro(QStringLiteral("sicoob/cnab400_remessa.json"),
                                     QStringLiteral("detalhe_correspondente"));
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
        direita(l, "agencia", c.CodigoAgencia);
        direita(l, "digito_agencia", c.DigitoAgencia);
        texto(l, "codigo_cedente", t0.Cedente.CodigoCedente);
        texto(l, "nome_empresa", t0.Cedente.Nome);
        numero(l, "banco", c.Banco.Codigo());
        l.set("data_gravacao", t0.DataProcessamento);
        numero(l, "sequencia_remessa", cobranca.NumeroArquivo);
        return cabecalho400().escrever(l);
    };
    r.detalhe = [](const TgbTitulo &t, int sequencia) {
        Linha l = detalhe400().nova();
        const TgbContaBancaria &c = t.Cedente.ContaBancaria;
        l.set("tipo_inscricao_empresa", CodigoInscricao400(t.Cedente.TipoInscricao));
        numero(l, "inscricao_empresa", t.Cedente.NumeroCPFCGC);
        numero(l, "agencia", c.CodigoAgencia);
        numero(l, "digito_agencia", c.DigitoAgencia);
        texto(l, "codigo_cedente", t.Cedente.CodigoCedente);
        // the participant's control number comes back in the return: the
        // firm's own number of the title, by which the return finds it
        texto(l, "controle", t.SeuNumero);
        texto0(l, "nosso_numero", t.NossoNumero);
        texto(l, "carteira", t.Carteira);
        l.set("ocorrencia", comando400(t.TipoOcorrencia));
        texto(l, "numero_documento", t.NumeroDocumento);
        l.set("vencimento", t.DataVencimento);
        l.set("valor", t.ValorDocumento);
        numero(l, "banco_cobranca", c.Banco.Codigo());
        l.set("especie", especie400(t.EspecieDocumento));
        l.set("aceite", CodigoAceite(t.AceiteDocumento));
        l.set("emissao", t.DataDocumento);
        l.set("juros_mora", t.ValorMoraJuros);
        l.set("data_desconto", t.DataDesconto);
        EscreverSacado(l, t);
        numero(l, "sequencial", sequencia);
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
    const QString nomeCedente = LeiauteBancario::Trecho(sicoob400::HeaderRetorno(), "nome_empresa", cab).trimmed();
    cobranca.NumeroArquivo = NumeroDoCabecalho(cab, sicoob400::HeaderRetorno(), "sequencia_retorno");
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
