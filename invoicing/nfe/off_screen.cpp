#include "off_screen.h"

#include "transmission.h"

#include "edocs/component/nfe_util.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

namespace {

double &escalaEspera()
{
    static double escala = 1.0;
    return escala;
}

} // namespace

void DefinirEscalaEsperaNFe(double escala) { escalaEspera() = escala > 0 ? escala : 1.0; }

namespace nfetela {

void EsperarTrabalho(QWidget *pai, const QString &titulo, const QString &texto, const std::atomic<bool> &pronto)
{
    QProgressDialog janela(texto, QString(), 0, 0, pai);
    janela.setObjectName(QStringLiteral("pgAguarde"));
    janela.setWindowTitle(titulo);
    janela.setCancelButton(nullptr);
    janela.setWindowModality(Qt::WindowModal);
    janela.setMinimumDuration(0);
    janela.show();
    QEventLoop espera;
    QTimer tique;
    tique.setInterval(15);
    QObject::connect(&tique, &QTimer::timeout, &espera, [&] {
        if (pronto)
            espera.quit();
    });
    tique.start();
    if (!pronto)
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    janela.hide();
}

} // namespace nfetela

bool AguardarComCancelar(QWidget *pai, const QString &texto, int milissegundos)
{
    const qint64 total = qint64(milissegundos * escalaEspera());
    QProgressDialog janela(texto, QStringLiteral("Cancelar"), 0, std::max<int>(1, milissegundos / 1000), pai);
    janela.setObjectName(QStringLiteral("pgEspera"));
    janela.setWindowModality(Qt::WindowModal);
    janela.setMinimumDuration(0);
    janela.setValue(0);
    janela.show();
    QElapsedTimer relogio;
    relogio.start();
    QEventLoop espera;
    QTimer tique;
    tique.setInterval(total < 2000 ? 5 : 200);
    bool cancelada = false;
    QObject::connect(&janela, &QProgressDialog::canceled, &espera, [&] {
        cancelada = true;
        espera.quit();
    });
    QObject::connect(&tique, &QTimer::timeout, &espera, [&] {
        const qint64 passado = relogio.elapsed();
        if (total > 0)
            janela.setValue(int(std::min<qint64>(janela.maximum(), passado * janela.maximum() / total)));
        if (passado >= total)
            espera.quit();
    });
    tique.start();
    espera.exec();
    janela.hide();
    return !cancelada;
}

bool ValidacaoNFe::valida() const { return codigo == nfecodigo::Valido || codigo == nfecodigo::ValidoEvento; }

ValidacaoNFe ValidarNFeForaDaTela(QWidget *pai, NFeUtil &util, const QString &documento, int esquema)
{
    return ChamarForaDaTela(pai, pai ? pai->windowTitle() : QString(), QStringLiteral("Aguarde... validando a Nota Fiscal."),
                            [&] {
                                ValidacaoNFe r;
                                r.codigo = util.ValidaXML(documento, esquema, r.mensagem, r.erros, r.lista);
                                return r;
                            });
}

EnvioLoteNFe EnviarLoteNFeForaDaTela(QWidget *pai, NFeUtil &util, const ParametrosEmissaoNFe &p,
                                     const QString &assinado)
{
    return ChamarForaDaTela(pai, pai ? pai->windowTitle() : QString(), QStringLiteral("Aguarde... Enviando Nota Fiscal."),
                            [&] {
                                EnvioLoteNFe s;
                                QString pedido, resposta;
                                s.retorno = util.EnviaNFe2g(p.ws, assinado, p.certificado, p.versao, pedido, resposta,
                                                            s.codigo, s.mensagem, s.recibo, s.data, s.tempo);
                                return s;
                            });
}

ReciboLoteNFe ConsultarReciboForaDaTela(QWidget *pai, NFeUtil &util, const ParametrosEmissaoNFe &p,
                                        const QString &documento, const QString &recibo)
{
    return ChamarForaDaTela(pai, pai ? pai->windowTitle() : QString(),
                            QStringLiteral("Aguarde... consultando o recibo do lote."), [&] {
                                ReciboLoteNFe s;
                                QString pedido, resposta;
                                s.autorizado = util.BuscaNFe2G(p.ws, p.ambiente, documento, recibo, p.certificado,
                                                               p.versao, pedido, resposta, s.codigo, s.mensagem,
                                                               s.protocolo);
                                return s;
                            });
}
