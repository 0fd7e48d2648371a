#include "return_settlement.h"

#include "remittance_common.h"

#include "cash/settlement_common.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "receivables/settlement_data.h"
#include "receivables/settlement_module.h"
#include "receivables/settlement_rules.h"

#include <stdexcept>

namespace
{

QString semZeros(const QString &texto)
{
    QString t = texto.trimmed();
    while (t.size() > 1 && t.front() == QLatin1Char('0'))
        t.remove(0, 1);
    return t;
}

// the instalment number of a return record: digits only (leading zeros
// and blanks allowed), 0 when it is not one
int faturaDaChave(const QString &chave)
{
    const QString t = semZeros(chave);
    if (t.isEmpty() || t.size() > 9)
        return 0;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
    return t.toInt();
}

const char *nomeSituacao(SituacaoRetorno s)
{
    switch (s) {
    case SituacaoRetorno::Baixado:
        return "baixado(s)";
    case SituacaoRetorno::Listado:
        return "a baixar";
    case SituacaoRetorno::Ignorado:
        return "ignorado(s)";
    case SituacaoRetorno::Recusado:
        return "recusado(s)";
    }
    return "";
}

} // namespace

void ConferirCabecalhoRetorno(const BoletoArquivo &boleto, const IdentificacaoRetorno &arquivo)
{
    if (!boleto.existe)
        throw ArquivoBancoRecusado(QStringLiteral("Informe a cobrança (cadastro de boletos) do arquivo !"));
    QStringList diferencas;
    if (arquivo.banco != boleto.banco)
        diferencas << QStringLiteral("banco %1 no arquivo, %2 no cadastro").arg(arquivo.banco).arg(boleto.banco);
    auto comparar = [&](const char *nome, const QString &doArquivo, const QString &doCadastro) {
        if (doArquivo.trimmed().isEmpty())
            return;
        if (semZeros(doArquivo) != semZeros(doCadastro))
            diferencas << QStringLiteral("%1 %2 no arquivo, %3 no cadastro")
                              .arg(QString::fromUtf8(nome), doArquivo.trimmed(),
                                   doCadastro.trimmed().isEmpty() ? QStringLiteral("vazio") : doCadastro.trimmed());
    };
    comparar("agência", arquivo.agencia, boleto.agencia);
    comparar("conta", arquivo.conta, boleto.conta);
    comparar("cedente", arquivo.cedente, boleto.cedente);
    comparar("convênio", arquivo.convenio, boleto.convenio);
    if (!diferencas.isEmpty())
        throw ArquivoBancoRecusado(QStringLiteral("O arquivo não é da cobrança %1 - %2: %3.\nNenhum título foi baixado.")
                                       .arg(boleto.codigo)
                                       .arg(boleto.descricao, diferencas.join(QStringLiteral("; "))));
}

int ResultadoRetorno::quantos(SituacaoRetorno s) const
{
    int n = 0;
    for (const TituloProcessado &t : titulos)
        n += t.situacao == s;
    return n;
}

QString ResultadoRetorno::resumo() const
{
    QStringList partes;
    for (SituacaoRetorno s : {SituacaoRetorno::Baixado, SituacaoRetorno::Listado, SituacaoRetorno::Ignorado,
                              SituacaoRetorno::Recusado}) {
        const int n = quantos(s);
        if (n || s != SituacaoRetorno::Listado)
            partes << QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(nomeSituacao(s)));
    }
    QStringList linhas{partes.join(QStringLiteral(", "))};
    for (const TituloProcessado &t : titulos)
        if (t.situacao == SituacaoRetorno::Ignorado || t.situacao == SituacaoRetorno::Recusado)
            linhas << QStringLiteral("Linha %1: %2").arg(t.titulo.linha).arg(t.mensagem);
    return linhas.join(QLatin1Char('\n'));
}

ResultadoRetorno BaixarRetorno(Connection &c, const DestinoRetorno &destino, const std::vector<TituloRetorno> &titulos,
                               bool baixar, const ProgressoImportacao &progresso)
{
    if (baixar && (!VIVudorov || &c != &VIVudorov->CONEXAO))
        throw std::logic_error("a return is settled on the program's connection");
    const int empresa = EmpresaAtual;
    const ContaMovimento conta = LerContaMovimento(c, empresa, destino.contaCorrente);
    if (!conta.existe)
        throw ArquivoBancoRecusado(QStringLiteral("Informe a conta corrente !"));
    if (!conta.planoContas || !conta.planoExiste)
        throw ArquivoBancoRecusado(
            QStringLiteral("A conta corrente %1 - %2 não tem plano de contas: os recebimentos não podem ser lançados.")
                .arg(destino.contaCorrente)
                .arg(conta.descricao));
    if (!LerEspecieBaixa(c, destino.especie).existe)
        throw ArquivoBancoRecusado(QStringLiteral("Informe a espécie financeira !"));
    const PlanosEmpresaBaixa planos = LerPlanosEmpresaBaixa(c, empresa);

    ResultadoRetorno resultado;
    resultado.titulos.reserve(titulos.size());
    std::unique_ptr<TDMReceber> dmr;
    if (baixar)
        dmr = std::make_unique<TDMReceber>();
    int feitos = 0;
    for (const TituloRetorno &t : titulos) {
        TituloProcessado p;
        p.titulo = t;
        p.fatura = faturaDaChave(t.chave);
        const FaturaBaixa f = p.fatura ? LerFaturaBaixa(c, empresa, p.fatura) : FaturaBaixa{};
        if (f.existe) {
            p.emissao = f.emissao;
            p.vencimento = f.vencimento;
            p.pedido = f.pedido;
            p.razao = f.razao;
            p.parcela = QString::number(f.parcela) + QLatin1Char('/') + QString::number(f.parcelas);
            p.valor = f.valor;
            p.jaRecebido = f.recebido > Decimal();
            p.contaDebito = conta.planoContas;
            p.contaCredito = f.planoCliente ? f.planoCliente : (f.planoContas ? f.planoContas : planos.baixa);
            p.historico = QStringLiteral("RECBTO REF FATURA %1 - %2").arg(t.chave.trimmed(), f.razao).left(255);
        } else {
            p.fatura = 0;
        }

        if (!f.existe)
            p.mensagem = QStringLiteral("Fatura não encontrada : %1").arg(t.chave.trimmed());
        else if (!t.pagamento)
            p.mensagem = QStringLiteral("Fatura : %1, ocorrência %2 %3 não é de pagamento")
                             .arg(p.fatura)
                             .arg(t.ocorrencia, t.descricaoOcorrencia)
                             .simplified();
        else if (p.jaRecebido)
            p.mensagem = QStringLiteral("Fatura : %1, já foi baixada !").arg(p.fatura);
        else if (!t.dataCredito.isValid())
            p.situacao = SituacaoRetorno::Recusado, p.mensagem = QStringLiteral("Fatura : %1, sem data de crédito").arg(p.fatura);
        else if (!t.valorPago.sign())
            p.situacao = SituacaoRetorno::Recusado, p.mensagem = QStringLiteral("Fatura : %1, sem valor pago").arg(p.fatura);
        else if (t.juros > Decimal() && !planos.juro)
            p.situacao = SituacaoRetorno::Recusado,
            p.mensagem = QStringLiteral("Fatura : %1, a empresa não tem plano de contas de juros recebidos").arg(p.fatura);
        else if (!p.contaCredito)
            p.situacao = SituacaoRetorno::Recusado,
            p.mensagem = QStringLiteral("Fatura : %1, sem plano de contas do cliente nem da empresa").arg(p.fatura);
        else if (!baixar)
            p.situacao = SituacaoRetorno::Listado;
        else {
            try {
                const int numero = RepetirEmConflito(c, [&] {
                    TransactionScope ts(c);
                    if (!TravarParcela(c, empresa, p.fatura))
                        throw BaixaRecusada(QString::fromUtf8(kAvisoFaturaInexistente));
                    // another workstation may have settled it since it was read
                    if (LerSaldoParcela(c, empresa, p.fatura).recebido > Decimal())
                        return 0;
                    DadosBaixa d;
                    d.numero = dmr->NumeroBaixa();
                    d.fatura = p.fatura;
                    d.valorRecebido = t.valorPago;
                    d.juros = t.juros;
                    d.descontos = t.descontos;
                    d.dataRecebimento = t.dataCredito;
                    d.atraso = std::max(0, DiasAtraso(f.vencimento, t.dataCredito));
                    d.especie = destino.especie;
                    d.contaCorrente = destino.contaCorrente;
                    d.planoContas = p.contaCredito;
                    d.historico = p.historico;
                    ContasBaixa cb;
                    cb.empresa = empresa;
                    cb.numero = d.numero;
                    cb.dataRecebimento = t.dataCredito;
                    cb.titulo = f.titulo;
                    cb.razao = f.razao;
                    cb.pedido = f.pedido;
                    cb.notaFiscal = PesquisarNF(c, empresa, f.pedido);
                    cb.contaCorrente = destino.contaCorrente;
                    cb.planoMovimento = conta.planoContas;
                    cb.planoTitulo = p.contaCredito;
                    cb.planoBaixa = p.contaCredito;
                    cb.planoJuro = planos.juro;
                    cb.planoDesconto = planos.desconto;
                    cb.valorRecebido = t.valorPago;
                    cb.juros = t.juros; // the discount is recorded in the settlement row only
                    d.lancamentos = LancamentosDaBaixa(cb);
                    const int n = dmr->InserirBaixa(d);
                    ts.commit();
                    return n;
                });
                if (numero) {
                    p.situacao = SituacaoRetorno::Baixado;
                    p.baixa = numero;
                    p.mensagem = QStringLiteral("Fatura : %1, baixa %2").arg(p.fatura).arg(numero);
                } else {
                    p.jaRecebido = true;
                    p.mensagem = QStringLiteral("Fatura : %1, já foi baixada !").arg(p.fatura);
                }
            } catch (const BaixaRecusada &e) {
                p.situacao = SituacaoRetorno::Recusado;
                p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(e.mensagem());
            } catch (const DbError &e) {
                p.situacao = SituacaoRetorno::Recusado;
                p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(e.message());
            } catch (const DecimalOverflow &e) {
                p.situacao = SituacaoRetorno::Recusado;
                p.mensagem = QStringLiteral("Fatura : %1, %2").arg(p.fatura).arg(QString::fromUtf8(e.what()));
            }
        }
        resultado.titulos.push_back(std::move(p));
        if (progresso && !progresso(++feitos, int(titulos.size()))) {
            resultado.cancelado = true;
            break;
        }
    }
    return resultado;
}
