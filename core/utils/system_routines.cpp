#include "core/utils/system_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QtGlobal>

#include <utility>

namespace {

QMutex mutexHandlers;
ConsultaTeclaLigada consultaTecla;
AbridorSite abridorSite;
AvisoUtilitarios avisoUtilitarios;
ConsultaConexao consultaConexao;

template <typename F>
F trocar(F &atual, F novo)
{
    QMutexLocker trava(&mutexHandlers);
    return std::exchange(atual, std::move(novo));
}

template <typename F>
F copiar(const F &atual)
{
    QMutexLocker trava(&mutexHandlers);
    return atual;
}

void avisar(const QString &mensagem)
{
    if (const AvisoUtilitarios aviso = copiar(avisoUtilitarios))
        aviso(mensagem);
    else
        qWarning("%s", qUtf8Printable(mensagem));
}

void abrirComProgramaDoSistema(const QUrl &url)
{
#if defined(Q_OS_WIN)
    const QString programa = QStringLiteral("explorer.exe");
#elif defined(Q_OS_MACOS)
    const QString programa = QStringLiteral("open");
#else
    const QString programa = QStringLiteral("xdg-open");
#endif
    QProcess::startDetached(programa, {url.toString(QUrl::FullyEncoded)});
}

bool interfaceDeRedeAtiva()
{
#if defined(Q_OS_LINUX)
    const QDir redes(QStringLiteral("/sys/class/net"));
    if (!redes.exists())
        return true;
    for (const QString &nome : redes.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (nome == QLatin1String("lo"))
            continue;
        QFile estado(redes.filePath(nome + QStringLiteral("/operstate")));
        if (estado.open(QIODevice::ReadOnly) && estado.readAll().trimmed() == "up")
            return true;
    }
    return false;
#else
    return true;
#endif
}

} // namespace

bool TeclaLigada(int codigoTecla)
{
    const ConsultaTeclaLigada consulta = copiar(consultaTecla);
    return consulta ? consulta(codigoTecla) : false;
}

ConsultaTeclaLigada DefinirConsultaTeclaLigada(ConsultaTeclaLigada consulta)
{
    return trocar(consultaTecla, std::move(consulta));
}

QUrl EnderecoSite(const QString &endereco)
{
    const QString e = endereco.trimmed();
    if (e.isEmpty())
        return {};
    QUrl url(QStringLiteral("http://") + e, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.scheme() != QLatin1String("http"))
        return {};
    return url;
}

void AbrirSite(const QString &endereco)
{
    const QUrl url = EnderecoSite(endereco);
    if (!url.isValid())
        return;
    if (const AbridorSite abridor = copiar(abridorSite))
        abridor(url);
    else
        abrirComProgramaDoSistema(url);
}

AbridorSite DefinirAbridorSite(AbridorSite abridor)
{
    return trocar(abridorSite, std::move(abridor));
}

bool ApagarArquivos(const QString &pasta, const QString &mascara)
{
    if (mascara.isEmpty() || mascara.contains(QLatin1Char('/')) || mascara.contains(QLatin1Char('\\'))
        || mascara.contains(QStringLiteral("..")))
        return true;
    QString caminho = pasta;
    caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir dir(caminho);
    if (!dir.exists())
        return true;
    // "*.*" means every file on Windows, names without a dot included
    dir.setNameFilters({mascara == QLatin1String("*.*") ? QStringLiteral("*") : mascara});
    // files only (links to folders are folders), letter case ignored as on Windows
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QFileInfoList arquivos = dir.entryInfoList();
    for (const QFileInfo &arquivo : arquivos) {
        const QString completo = QDir::toNativeSeparators(arquivo.absoluteFilePath());
        if (!QFile::remove(arquivo.absoluteFilePath()))
            avisar(QStringLiteral("Erro ao deletar ") + completo);
    }
    return true;
}

AvisoUtilitarios DefinirAvisoUtilitarios(AvisoUtilitarios aviso)
{
    return trocar(avisoUtilitarios, std::move(aviso));
}

bool ConectadoInternet()
{
    const ConsultaConexao consulta = copiar(consultaConexao);
    return consulta ? consulta() : interfaceDeRedeAtiva();
}

ConsultaConexao DefinirConsultaConexao(ConsultaConexao consulta)
{
    return trocar(consultaConexao, std::move(consulta));
}
