// Pictures decoded by the browser's own decoders, read back through a 2D canvas. The canvas gives
// colours without alpha premultiplied; the program premultiplies them again.
mergeInto(LibraryManager.library, {
  $browserImages: {
    canvas: null,

    context: function(width, height) {
      if (!browserImages.canvas) browserImages.canvas = document.createElement('canvas');
      var canvas = browserImages.canvas;
      canvas.width = width;
      canvas.height = height;
      var context = canvas.getContext('2d', { willReadFrequently: true });
      context.clearRect(0, 0, width, height);
      return context;
    },

    deliver: function(id, image) {
      var context = browserImages.context(image.width, image.height);
      context.drawImage(image, 0, 0);
      var pixels = context.getImageData(0, 0, image.width, image.height).data;
      var copy = _malloc(pixels.length);
      HEAPU8.set(pixels, copy);
      _browser_image_done(id, image.width, image.height, copy);
      _free(copy);
    },
  },

  browser_image_decode__deps: ['$browserImages', 'malloc', 'free'],
  browser_image_decode: function(id, bytes, length) {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + length)]);
    var options = { premultiplyAlpha: 'none', colorSpaceConversion: 'none' };
    createImageBitmap(blob, options)
      .then(function(image) {
        browserImages.deliver(id, image);
        image.close();
      })
      .catch(function() {
        _browser_image_done(id, 0, 0, 0);
      });
  },
});
