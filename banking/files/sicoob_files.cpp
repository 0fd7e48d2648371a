/*
 * Moves SICOOB bank files between disk and the database. For a remittance, the company data is
 * read first, then GravarRemessa supplies the sequence number to a callback that fills the header
 * of the chosen layout. For a return, the path becomes lines, the lines become titles, the header
 * is checked against the setup, and BaixarRetorno comes last. No state is kept between calls.
 */
#include "sicoob_files.h"

#include "cnab240_records.h"
#include "sicoob_cnab400.h"

#include "core/data/query.h"

EmpresaArquivo LerEmpresaArquivo(Connection &c, int empresa)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT RAZAO, CNPJ FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    return {dbvalue::toString(q.value(QStringLiteral("RAZAO"))).trimmed(),
            dbvalue::toString(q.value(QStringLiteral("CNPJ"))).trimmed()};
}

void EscreverRemessaSicoob(RegistroFixo::ArquivoSaida &a, const EmpresaArquivo &e, const BoletoArquivo &boleto,
                           const std::vector<ParcelaRemessa> &selecao, LeiauteRemessa leiaute, int sequencia,
                           const QDate &hoje, const QTime &agora)
{
    // The 400 header has no account, agreement or time fields, so this branch fills fewer values
    // and returns before the 240 header is built.
    if (leiaute == LeiauteRemessa::Cnab400) {
        sicoob400::CabecalhoRemessa400 cab;
        cab.empresaRazao = e.razao;
        cab.empresaCNPJ = e.cnpj;
        cab.agencia = boleto.agencia;
        cab.agenciaDigito = boleto.agenciaDigito;
        cab.cedente = boleto.cedente;
        cab.cedenteDigito = boleto.cedenteDigito;
        cab.sequencia = sequencia;
        cab.gravacao = hoje;
        sicoob400::EscreverRemessa400(a, cab, selecao);
        return;
    }
    CabecalhoCNAB240 cab;
    cab.banco = boleto.banco;
    cab.agencia = boleto.agencia;
    cab.agenciaDigito = boleto.agenciaDigito;
    cab.conta = boleto.conta;
    cab.contaDigito = boleto.contaDigito;
    cab.convenio = boleto.convenio;
    cab.cedente = boleto.cedente;
    cab.cedenteDigito = boleto.cedenteDigito;
    cab.empresaCNPJ = e.cnpj;
    cab.empresaRazao = e.razao;
    cab.sequencia = sequencia;
    cab.geracao = hoje;
    cab.hora = agora;
    cab.formularioCobranca = true;
    EscreverRemessaCNAB240(a, FamiliaCNAB240::Sicoob, cab, selecao);
}

RemessaGravada GerarRemessaSicoob(Connection &c, int empresa, const BoletoArquivo &boleto,
                                  const std::vector<ParcelaRemessa> &selecao, LeiauteRemessa leiaute,
                                  const QString &pasta, const QDate &hoje, const QTime &agora)
{
    if (!boleto.existe)
        throw ArquivoBancoRecusado(QStringLiteral("Informe a cobrança (cadastro de boletos) da remessa !"));
    const EmpresaArquivo e = LerEmpresaArquivo(c, empresa);
    const auto nome = [](int sequencia) { return QStringLiteral("remessa%1.txt").arg(sequencia); };
    // The record length given here must agree with the layout branch in EscreverRemessaSicoob. The
    // name also depends on the number: 12 gives remessa12.txt.
    return GravarRemessa(c, empresa, boleto.codigo, pasta, nome, leiaute == LeiauteRemessa::Cnab400 ? 400 : 240,
                         [&](RegistroFixo::ArquivoSaida &a, int sequencia) {
                             // The lambda holds references to e and the parameters, so it must run
                             // before this function returns.
                             EscreverRemessaSicoob(a, e, boleto, selecao, leiaute, sequencia, hoje, agora);
                         },
                         selecao);
}

ResultadoRetorno ProcessarRetornoSicoob(Connection &c, const BoletoArquivo &boleto, const QString &caminho,
                                        const DestinoRetorno &destino, bool baixar,
                                        const ProgressoImportacao &progresso)
{
    QStringList linhas;
    try {
        linhas = RegistroFixo::LerLinhasArquivo(caminho);
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        // Rethrown as the type that the layout and header checks also use, so a caller handles a
        // refused file in one catch.
        throw ArquivoBancoRecusado(e.motivo());
    }
    const sicoob400::Retorno400 r = sicoob400::LerRetorno400(linhas);
    // Must stay ahead of BaixarRetorno: a return belonging to another setup has to be refused
    // while no title has been touched.
    ConferirCabecalhoRetorno(boleto, r.identificacao);
    return BaixarRetorno(c, destino, r.titulos, baixar, progresso,
                         IdentidadeArquivoRetorno(linhas, boleto.banco, r.identificacao.convenio));
}
